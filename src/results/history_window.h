// The history board Hero (英雄榜): each finished hand's scores, the running totals, reopening a hand.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "window/control_array.h"

namespace yx {

class Client;

// A borderless window of 655 x 454 pixels. Row k of Num and of every Grade list is the hand of
// history row k + 1; control arrays by RelativeSeat.
class HeroForm {
  public:
    explicit HeroForm(Client& c);
    ~HeroForm();
    HeroForm(const HeroForm&) = delete;
    HeroForm& operator=(const HeroForm&) = delete;

    platform::Form window;
    platform::ListBox* Num = nullptr;        // hand numbers
    ControlArray<platform::ListBox> Grade;   // each seat's final score per hand
    ControlArray<platform::Label> sumScore;  // each seat's running total
    platform::Label* Label1 = nullptr;       // "点击查看明细"
    platform::Label* Label2 = nullptr;       // "输赢总分："
    ControlArray<platform::Image> Tou;       // portraits
    ControlArray<platform::Label> ID;        // nicknames
    ControlArray<platform::Image> Image1;    // the two close areas over the background's close mark

  private:
    std::vector<std::unique_ptr<platform::ListBox>> lists_;
};

// The history board, made (and its load handler run) on first use.
HeroForm& Hero(Client& c);

void Hero_Form_Load(Client& c);
void Hero_Form_MouseDown(Client& c);
void Hero_Image1_Click(Client& c, int index);
// The five lists keep one selected row.
void Hero_Grade_MouseDown(Client& c, int index);
void Hero_Num_MouseDown(Client& c);
// Reopens the selected hand on the result board and shows the board.
void Hero_Grade_DblClick(Client& c, int index);
void Hero_Num_DblClick(Client& c);

// A new seat list: the hand numbers and scores are emptied (not the total captions) and the running
// totals start again from 0.
void ClearHandHistory(Client& c);

}  // namespace yx
