// The desktop lists: the catalogue made again, as each hour of the open
// shop's clock makes it, on the desktop host.
#include <benchmark/benchmark.h>


#include "core/Game.h"
#include "core/InitGame.h"
#include "core/frmMenu.h"
#include "qt/QtHost.h"
#include "shop/ListWindows.h"
#include "shop/frmFrame.h"

namespace {

// The catalogue open in the shop: 500 rows of six columns, the arms known
// or not as `known` says; with `repriced`, an asking price changed before
// each rebuild, as the heroine's pricing changes it.
void Catalogue(benchmark::State& state, bool known, bool repriced) {
    q::QtHost host;
    q::Game game{host};
    q::InitGame(game);
    q::PlaceMessageBars(game);
    for (auto& arm : game.AllArms) arm.LArmsList = known;
    game.EventField = "Shop";
    game.SceneFormName = "frmShop";
    q::mStatus_Click(game);
    game.frmFrame->cmdFrame_Click(2);
    for (auto _ : state) {
        if (repriced) game.AllArms[0].LArmsSetPrice += 1;
        q::RefreshListWindow(game);
    }
}

// Arguments: the arms known (0 or 1), a price changed each time (0 or 1).
void BM_QtCatalogueMadeAgain(benchmark::State& state) { Catalogue(state, state.range(0) != 0, state.range(1) != 0); }
BENCHMARK(BM_QtCatalogueMadeAgain)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
