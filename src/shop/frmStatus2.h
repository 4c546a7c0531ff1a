// Status page 2 ("状態2"): the date and the time of day, attack, defence and
// speed, the heroine's conditions and the fill of the warehouse.
#pragma once

#include <string>

#include "shop/frmStatus.h"

namespace q {

class frmStatus2 : public StatusPage {
public:
    explicit frmStatus2(Game& game);

    void Design() override;
    void Form_Load() override;
};

// The time of day as the page shows it: with the pocket watch one of ten
// signs, a sun or a moon half and one of five elements; without it only the
// half of the day. `Shown` is what the box shows now.
std::string TimeSign(Long NowTime, bool HasWatch, const std::string& Shown);

}  // namespace q
