// The message types of the game protocol, in both directions: one list gives each its number, name,
// direction and the handler that the dispatcher runs for it.
#pragma once

namespace yx {

// X(number, name, direction, handler). Direction: ToClient (the server sends it), ToServer (the client
// sends it), Both. The handler is the dispatcher's for a type the server sends; NoHandler: the type is
// ignored after the connection token is taken.
#define YX_MESSAGE_TYPES(X)                                 \
    X(1, MsgDeal, ToClient, HandleDeal)                     \
    X(2, MsgDiscard, Both, HandleDiscard)                   \
    X(3, MsgSeatName, ToClient, HandleSeatName)             \
    X(4, MsgHandStart, ToClient, HandleHandStart)           \
    X(5, MsgDraw, ToClient, HandleDraw)                     \
    X(6, MsgActionOffer, ToClient, HandleActionOffer)       \
    X(7, MsgAction, Both, HandleAnnouncedOperation)         \
    X(9, MsgHandCoins, ToClient, HandleHandCoins)           \
    X(14, MsgWildTile, ToClient, HandleWildTile)            \
    X(15, MsgRevealTiles, ToClient, HandleRevealTiles)      \
    X(16, MsgSeatStatus, Both, HandleSeatStatus)            \
    X(17, MsgScoreDetail, ToClient, HandleScoreDetail)      \
    X(18, MsgLogin, Both, HandleLoginReply)                 \
    X(19, MsgChat, Both, HandleChatMessage)                 \
    X(20, MsgPlayerInfo, ToClient, HandlePlayerInfo)        \
    X(21, MsgPlayerLeft, ToClient, HandlePlayerLeft)        \
    X(22, MsgGameClosed, ToClient, HandleGameClosed)        \
    X(23, MsgPlayerReady, ToClient, HandlePlayerReady)      \
    X(24, MsgKeepAlive, ToServer, NoHandler)                \
    X(28, MsgRelogin, ToServer, NoHandler)                  \
    X(29, MsgReloginReply, ToClient, HandleReloginReply)    \
    X(40, MsgResumeSeat, ToClient, HandleResumeSeat)               \
    X(41, MsgResumeTable, ToClient, HandleResumeTable)

enum MessageType {
#define YX_MESSAGE_ENUM(number, name, direction, handler) name = number,
    YX_MESSAGE_TYPES(YX_MESSAGE_ENUM)
#undef YX_MESSAGE_ENUM
};

enum class MessageDirection { ToClient, ToServer, Both };

// The name of a type ("MsgLogin"), or "unknown".
const char* MessageTypeName(int type);

}  // namespace yx
