// A fresh game over the simulator host, for the suites of every subsystem.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "sim/SimHost.h"

namespace q::test {

class GameTest : public ::testing::Test {
protected:
    GameTest() : host(&transcript), game(std::make_unique<Game>(host)) {}

    std::ostringstream transcript;
    SimHost host;
    std::unique_ptr<Game> game;
    Game& g() { return *game; }

    // Calls a test made stand for another part of the game: the part has its
    // own tests, here it only matters whether and how often it was reached.
    std::vector<std::string> calls;
    void Record(const std::string& name) { calls.push_back(name); }
    void Stub(const std::string& name) {
        game->SetHandler(name, [this, name](Long) { calls.push_back(name); });
    }

    // What she carries, set outright: the bag holds these arms, so many
    // pieces of each; the sack these items (a jewel given as -1 - jewel).
    void SetBag(std::initializer_list<std::pair<Long, Long>> arms) {
        g().HaveBag = g().HaveBagNum = 0;
        for (const auto& [arm, n] : arms) {
            g().MyBag[size_t(g().HaveBag++)] = {arm, n};
            g().HaveBagNum += n;
        }
    }
    void SetSack(std::initializer_list<std::pair<Long, Long>> items) {
        g().HaveSack = 0;
        for (const auto& [no, n] : items) {
            SackEntry& e = g().MySack[size_t(g().HaveSack++)];
            e.HHaveSackNo = no < 0 ? -1 - no : no;
            e.HHaveSackNum = n;
            e.HHaveGyoku = no < 0;
        }
    }
    // How many of an item (or jewel) the sack holds, and of an arm the bag.
    Long InSack(Long item, bool jewel = false) const {
        for (Long i = 0; i < game->HaveSack; ++i) {
            const SackEntry& e = game->MySack[size_t(i)];
            if (e.HHaveSackNo == item && e.HHaveGyoku == jewel) return e.HHaveSackNum;
        }
        return 0;
    }
    Long InBag(Long arm) const {
        for (Long i = 0; i < game->HaveBag; ++i)
            if (game->MyBag[size_t(i)].HHaveBagNo == arm) return game->MyBag[size_t(i)].HHaveBagNum;
        return 0;
    }
};

}  // namespace q::test
