#!/usr/bin/env bash
# Makes the demo sound effects and spoken voice clips of a game-centre folder (sox and espeak-ng).
#
#   tools/make-demo-sounds.sh ROOT [--chat-ini FILE]
#
# ROOT is the game-centre folder: the client's program folder lies inside it, beside common/. Written (WAV,
# 16-bit PCM, 22050 Hz, mono; the same bytes on every run, so running it again changes nothing):
#
#   ROOT/common/music/majiang.wav   background music, a gentle pentatonic tune of exactly 8 s, made to loop
#   ROOT/common/music/dapai.wav     discard: one tile clack
#   ROOT/common/music/qupai.wav     deal of four tiles: a quick burst of clacks
#   ROOT/common/music/xipai.wav     wall building: a clatter of tiles, about 1.6 s
#   ROOT/common/music/zhise.wav     dice: a rattle slowing down, about 0.9 s
#   ROOT/common/music/tishi.wav     countdown tick: a short beep
#
#   ROOT/common/pnqx/v27<id><sex><voicesex><code>.wav   spoken clips in eight voices:
#       men   (sex byte 1, voice-sex digit 3): v271013<code>.wav v272013<code>.wav v273013<code>.wav v274013<code>.wav
#       women (sex byte 0, voice-sex digit 2): v271002<code>.wav v272002<code>.wav v273002<code>.wav v274002<code>.wav
#     codes: 01 吃, 02 碰, 03 杠, 04 红中杠, 05 混杠 (the wild-tile kong), 06 暗杠, 09 胡了;
#            tiles 11-17 东风 南风 西风 北风 红中 发财 白板, 21-29 幺鸡 二条 .. 九条, 81-89 一万 .. 九万,
#            41-49 一筒 .. 九筒; quick voice phrases a1-a10 (the texts in PHRASES below).
#     For example v27201302.wav is a man with voice id 20 saying 碰.
#
# With --chat-ini FILE it also writes the quick-phrase file the client reads from its program folder (GBK,
# ini format): [Phrase1] text phrases and [Phrase2] the ten voice phrases in the order of their clips.
set -euo pipefail

# one spoken clip (the parallel workers below run the script again in this mode)
if [ "${1:-}" = "--clip" ]; then
  out=$2 variant=$3 pitch=$4 speed=$5 text=$6
  espeak-ng -v "cmn+$variant" -p "$pitch" -s "$speed" -w "$out.tmp.wav" "$text"
  sox -R -D "$out.tmp.wav" -r 22050 -b 16 -c 1 "$out" pad 0.03 0.08 gain -n -2  # padded, normalised
  rm -f "$out.tmp.wav"
  exit 0
fi

usage() { echo "usage: $0 ROOT [--chat-ini FILE]" >&2; exit 2; }
[ $# -ge 1 ] || usage
root=$1; shift
chat_ini=""
while [ $# -gt 0 ]; do
  case $1 in
    --chat-ini) [ $# -ge 2 ] || usage; chat_ini=$2; shift 2 ;;
    *) usage ;;
  esac
done
self=$(readlink -f "$0")
for tool in sox espeak-ng iconv; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

music="$root/common/music"
voices="$root/common/pnqx"
mkdir -p "$music" "$voices"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fmt=(-r 22050 -b 16 -c 1)
sx() { sox -R -D "$@"; }  # repeatable, no dither: identical output on every run

# ---------------------------------------------------------------------------------------------------- effects

# one tile clack: a pitched knock over a short burst of filtered noise
clack() { # out pitch_hz gain
  sx -n "${fmt[@]}" "$work/k1.wav" synth 0.07 sine "$2" fade p 0.001 0.07 0.065 gain -3
  sx -n "${fmt[@]}" "$work/k2.wav" synth 0.05 whitenoise bandpass 3200 1.2q fade p 0.0005 0.05 0.048 gain -6
  sx -m "$work/k1.wav" "$work/k2.wav" "${fmt[@]}" "$1" gain "$3"
}

# clacks at given onsets (seconds) mixed into one file
clatter() { # out length pitch_base seed onsets...
  local out=$1 len=$2 base=$3 seed=$4; shift 4
  local inputs=() i=0 t
  RANDOM=$seed
  for t in "$@"; do
    local p=$(( base + RANDOM % 500 ))
    clack "$work/c$i.wav" "$p" "-$(( 4 + RANDOM % 6 ))"
    sx "$work/c$i.wav" "$work/d$i.wav" pad "$t" 0
    inputs+=("$work/d$i.wav")
    i=$((i + 1))
  done
  sx -n "${fmt[@]}" "$work/len.wav" trim 0 "$len"
  sx -m "$work/len.wav" "${inputs[@]}" "${fmt[@]}" "$out" trim 0 "$len" gain -n -3
}

make_effects() {
  clack "$music/dapai.wav" 1500 -1
  clatter "$music/qupai.wav" 0.45 1300 11 0.00 0.08 0.17 0.25
  local onsets=() t r
  RANDOM=23
  for t in $(seq 0 28); do
    r=$RANDOM  # drawn here, not inside the command substitution, where bash would seed it anew
    onsets+=("$(awk -v k="$t" -v r="$r" 'BEGIN { printf "%.3f", k * 0.05 + (r % 30) / 1000 }')")
  done
  clatter "$music/xipai.wav" 1.65 1100 23 "${onsets[@]}"
  onsets=()
  for t in 0.00 0.05 0.11 0.18 0.26 0.35 0.45 0.56 0.68 0.80; do onsets+=("$t"); done
  clatter "$music/zhise.wav" 0.9 2100 5 "${onsets[@]}"
  sx -n "${fmt[@]}" "$music/tishi.wav" synth 0.12 sine 1046.5 sine 2093 remix 1,2 fade p 0.004 0.12 0.07 gain -6

  # background music: a pentatonic tune of 16 eighth notes at 120 bpm over a soft drone, exactly 8 s long
  local notes=(E4 G4 A4 C5 A4 G4 E4 D4 E4 G4 A4 G4 E4 D4 C4 D4) parts=() n=0 note
  for note in "${notes[@]}"; do
    sx -n "${fmt[@]}" "$work/n$n.wav" synth 0.5 pluck "$note" fade p 0.004 0.5 0.25 gain -8
    parts+=("$work/n$n.wav")
    n=$((n + 1))
  done
  sx "${parts[@]}" "${fmt[@]}" "$work/tune.wav" lowpass 2400 reverb 30 50 70 remix 1
  sx -n "${fmt[@]}" "$work/drone.wav" synth 8 sine C3 sine G3 remix 1,2 tremolo 0.25 40 gain -24
  sx -m "$work/tune.wav" "$work/drone.wav" "${fmt[@]}" "$work/mix.wav" gain -n -4
  sx "$work/mix.wav" "${fmt[@]}" "$music/majiang.wav" trim 0 8 fade p 0.02 8 0.05
}

# ----------------------------------------------------------------------------------------------------- voices

PHRASES=(
  "大家好，很高兴见到各位！"
  "快点吧，我等得花儿都谢了。"
  "不要走，决战到天亮！"
  "你的牌打得也太好了！"
  "和你合作真是太愉快了。"
  "我们交个朋友吧。"
  "今天的手气真不错。"
  "又断线了，网络怎么这么差！"
  "不好意思，我要先走了。"
  "再见了，我会想念大家的。"
)
TEXT_PHRASES=(
  "大家好！"
  "快点出牌吧。"
  "这把牌真好。"
  "谢谢，承让了。"
  "再来一局！"
)

clip_list() { # code<TAB>text lines of every clip
  printf '01\t吃\n02\t碰\n03\t杠\n04\t红中杠\n05\t混杠\n06\t暗杠\n09\t胡了\n'
  local honours=(东风 南风 西风 北风 红中 发财 白板) numerals=(一 二 三 四 五 六 七 八 九) r
  for r in 1 2 3 4 5 6 7; do printf '1%d\t%s\n' "$r" "${honours[r - 1]}"; done
  printf '21\t幺鸡\n'
  for r in 2 3 4 5 6 7 8 9; do printf '2%d\t%s条\n' "$r" "${numerals[r - 1]}"; done
  for r in 1 2 3 4 5 6 7 8 9; do printf '8%d\t%s万\n' "$r" "${numerals[r - 1]}"; done
  for r in 1 2 3 4 5 6 7 8 9; do printf '4%d\t%s筒\n' "$r" "${numerals[r - 1]}"; done
  for r in "${!PHRASES[@]}"; do printf 'a%d\t%s\n' "$((r + 1))" "${PHRASES[r]}"; done
}

# the eight voices: file prefix, espeak-ng variant, pitch, speed
voice_list() {
  printf 'v271013 m1 45 165\nv272013 m3 35 155\nv273013 m5 55 175\nv274013 m7 40 150\n'
  printf 'v271002 f1 60 165\nv272002 f2 70 170\nv273002 f3 55 160\nv274002 f4 75 175\n'
}

make_voices() {
  local jobs prefix variant pitch speed code text
  jobs=$(nproc 2>/dev/null || echo 4)
  while read -r prefix variant pitch speed; do
    while IFS=$'\t' read -r code text; do
      printf '%s\0' "$voices/$prefix$code.wav" "$variant" "$pitch" "$speed" "$text"
    done < <(clip_list)
  done < <(voice_list) > "$work/jobs"
  xargs -0 -n 5 -P "$jobs" bash "$self" --clip < "$work/jobs"
}

write_chat_ini() {
  local tmp="$work/chat.ini" i
  {
    printf '[Phrase1]\r\nnum=%d\r\n' "${#TEXT_PHRASES[@]}"
    for i in "${!TEXT_PHRASES[@]}"; do printf '%d=%s\r\n' "$((i + 1))" "${TEXT_PHRASES[i]}"; done
    printf '[Phrase2]\r\nnum=%d\r\n' "${#PHRASES[@]}"
    for i in "${!PHRASES[@]}"; do printf '%d=%s\r\n' "$((i + 1))" "${PHRASES[i]}"; done
  } > "$tmp"
  iconv -f UTF-8 -t GBK "$tmp" > "$chat_ini"
}

make_effects
make_voices
[ -z "$chat_ini" ] || write_chat_ini
echo "sounds: $(find "$music" -name '*.wav' | wc -l) effects in $music," \
  "$(find "$voices" -name 'v*.wav' | wc -l) voice clips in $voices"
