// Status page 1 ("状態1"): where the heroine is, her level, money, HP,
// fullness, water, experience to go, fame and the fill of her containers.
#pragma once

#include <string>

#include "shop/ListWindows.h"

namespace q {

// A status page: columns of captions with read-only boxes beside them. The
// mouse over either acts as on the page, and the boxes pass their keys as
// the page does.
class StatusPage : public ListWindow {
public:
    StatusPage(Game& game, std::string name, int tab, int rows);

    ControlArray<Label> LBLStatus;
    ControlArray<TextBox> TXTStatus;

    Control* FirstControl() override { return &TXTStatus[0]; }

protected:
    // Lays the page out at the list windows' height: columns of `rows`
    // labels with the boxes beside them, each column as wide as the first
    // page, and sizes the page to fit them.
    void DesignPage(const char* const* captions, const char* const* tips, int rows);
};

class frmStatus : public StatusPage {
public:
    explicit frmStatus(Game& game);

    void Design() override;
    void Form_Load() override;
};

}  // namespace q
