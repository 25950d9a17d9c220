// The result board Score (战绩板): each seat's result lines, final-score line, portrait and name.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "window/control_array.h"

namespace yx {

class Client;

// A borderless window of 640 x 480 pixels; control arrays by RelativeSeat.
class ScoreForm {
  public:
    explicit ScoreForm(Client& c);
    ~ScoreForm();
    ScoreForm(const ScoreForm&) = delete;
    ScoreForm& operator=(const ScoreForm&) = delete;

    platform::Form window;
    ControlArray<platform::ListBox> State;  // 0-3 the seats' columns, 4-7 their final-score lines
    ControlArray<platform::Image> Tou;      // portraits
    ControlArray<platform::Label> ID;       // nicknames
    ControlArray<platform::Image> Image1;   // the two close icons

  private:
    std::vector<std::unique_ptr<platform::ListBox>> lists_;
};

// The result board, made (and its load handler run) on first use.
ScoreForm& Score(Client& c);

void Score_Form_Load(Client& c);
void Score_Form_MouseDown(Client& c);
void Score_Image1_Click(Client& c, int index);

// The first win announced in the hand in play: every name green, the winner's (RelativeSeat) red.
void ColourWinnerNames(Client& c, int winner);
// The board shows hand n of the history (its row, from 1): the names in the colours of that hand's win
// announcement when it is the hand the last one was announced in, otherwise all in the plain colour.
// Hand 0 changes nothing.
void ColourNamesForHand(Client& c, int n);
// The board opened by hand on hand n of the history (its row, from 1): that hand's lines from the record
// and its names' colours. A board opened so stays when the next hand starts.
void ShowRecordedHand(Client& c, int n);

}  // namespace yx
