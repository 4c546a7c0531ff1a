// Every name one part of the game calls in another part by its spelling,
// besides the story dispatcher's rows (DispatchedNames) and the popup menus'
// commands (a menu item calls "<form>.<item>_Click"). Within one part (core,
// data, stage, shop, field, town, save) a call is a plain C++ call. Each name
// is registered by the part that answers it; the call table's test finds
// every one of them registered, and every call in the sources spelled here.
#pragma once

#include <array>
#include <string_view>

namespace q {

inline constexpr std::array<std::string_view, 18> CalledNames{
    "ApplyItemEffect",
    "BattleDispatch",
    "BattleItemTurn",
    "BattleStart",
    "EndingSpeechText",
    "SelectFirstListRow",
    "WriteNumberFile",
    "frmBoard.bEnd_Click",
    "frmEvent.BoardEvent",
    "frmEvent.Show",
    "frmField.AssistSelect",
    "frmField.Show",
    "frmFrame.cmdFrame_Click",
    "frmMenu.mOut_Click",
    "frmMenu.mStatus_Click",
    "frmShop.ShopClose",
    "frmShop.Show",
    "frmUnderMes3.GameMessage",
};

}  // namespace q
