/*
 * Sends each town talk step to the speech function of the current place, turns the heroine's
 * answer into the next step, and registers the talk as named procedures. TownSpeech finds the
 * place by matching EventField against a fixed table. A place that is not in the table only shows
 * the talk line again.
 */
#include "town/TownSpeech.h"

#include <array>
#include <string_view>

#include "core/Game.h"
#include "town/DevRoom.h"
#include "town/TalkScript.h"

namespace q {

namespace {

struct PlaceTalk {
    std::string_view place;
    void (*speech)(Game&);
};

constexpr std::array<PlaceTalk, 10> Places{{
    {"Park", ParkSpeech},
    {"Siro", CastleSpeech},
    {"Umi", LakeSpeech},
    {"Smith", SmithSpeech},
    {"Carpenter", CarpenterSpeech},
    {"Fortune", FortuneSpeech},
    {"Bank", BankSpeech},
    {"Item", ItemSpeech},
    {"House", HouseSpeech},
    {"Mania", ManiaSpeech},
}};

}  // namespace

void TownSpeech(Game& g) {
    for (const PlaceTalk& p : Places) {
        if (p.place != g.EventField) continue;
        p.speech(g);
        return;
    }
    // A place nobody talks at: the line on the bar stays.
    ShowTalkLine(g);
}

// A yes moves the talk to step 30 and a refusal to step 50. AnswerKey is reset before the speech
// runs, so the selected step starts with no answer pending.
bool AnswerTalk(Game& g) {
    if (g.AnswerKey == AnswerYes) {
        g.DealAccepted = true;
        g.StoryNo = 30;
    } else if (Refuses(g.AnswerKey)) {
        g.DealAccepted = false;
        g.StoryNo = 50;
    } else {
        return false;
    }
    g.AnswerKey = AnswerNone;
    TownSpeech(g);
    return true;
}

// GyokuReward[2] is set to NoRecipeMaterial first and keeps that value when none of the first
// HaveSack entries matches. Otherwise it holds the index of the first match.
void FindSackJewel(Game& g, bool OnlyHanded) {
    g.GyokuReward[2] = NoRecipeMaterial;
    for (Long i = 0; i < g.HaveSack; ++i) {
        const SackEntry& e = g.MySack[size_t(i)];
        if (!e.HHaveGyoku) continue;
        if (OnlyHanded && !g.AllGyoku[size_t(e.HHaveSackNo)].LGyokuList) continue;
        g.GyokuReward[2] = i;
        return;
    }
}

void RegisterTownTalk(Game& g) {
    RegisterDevRoom(g);
    Procs& p = g.procs;
    p.add("TownSpeech", [](Game& g, const Procs::Args&) {
        TownSpeech(g);
        return std::string();
    });
    p.add("FindSackJewel", [](Game& g, const Procs::Args& a) {
        FindSackJewel(g, Procs::Truth(a, 0));
        return std::string();
    });
}

}  // namespace q
