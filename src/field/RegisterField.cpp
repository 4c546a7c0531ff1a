/*
 * Registers the field events with the game's two call routes: handlers set with SetHandler, which
 * take a Long, and procedures in g.procs, which take the game and an argument list. Each
 * FieldEntries row becomes a procedure that runs its frmField member on the current field form,
 * and rows marked byName also get a handler. The number bar's GameMessage gets both routes, the
 * procedure reading its number from the first argument. The two speech routines are procedures
 * only, and every procedure returns an empty string.
 */
#include "field/RegisterField.h"

#include <array>
#include <string>

#include "core/Game.h"
#include "field/BossSpeech.h"
#include "field/ManSpeech.h"
#include "field/frmField.h"
#include "field/frmUnderMes3.h"

namespace q {

namespace {

using FieldMethod = void (frmField::*)();

// A field event: every one is a procedure of the simulator; byName marks the
// ones other parts of the game call by name (the dispatcher runs the turns,
// the sack the assist).
struct FieldEntry {
    const char* name;
    FieldMethod method;
    bool byName;
};

constexpr std::array<FieldEntry, 11> FieldEntries{{
    {"frmField.AssistSelect", &frmField::AssistSelect, true},
    {"frmField.AssistTurn", &frmField::AssistTurn, true},
    {"frmField.ItemSelect", &frmField::ItemSelect, false},
    {"frmField.ItemTurn", &frmField::ItemTurn, true},
    {"frmField.NextFloorSelect", &frmField::NextFloorSelect, false},
    {"frmField.NextFloorTurn", &frmField::NextFloorTurn, true},
    {"frmField.BossSelect", &frmField::BossSelect, false},
    {"frmField.BossTurn", &frmField::BossTurn, true},
    {"frmField.ManSelect", &frmField::ManSelect, false},
    {"frmField.ManTurn", &frmField::ManTurn, true},
    {"frmField.EndingTurn", &frmField::EndingTurn, true},
}};

std::string Done() { return std::string(); }

}  // namespace

void RegisterField(Game& g) {
    Procs& p = g.procs;
    for (const auto& e : FieldEntries) {
        const FieldMethod m = e.method;
        // The handler holds the Game by reference and looks the form up only when called, so it
        // runs on whatever field form is current then; its Long argument is ignored.
        if (e.byName) g.SetHandler(e.name, [&g, m](Long) { (g.frmField.get().*m)(); });
        p.add(e.name, [m](Game& game, const Procs::Args&) {
            (game.frmField.get().*m)();
            return Done();
        });
    }
    g.SetHandler("frmUnderMes3.GameMessage", [&g](Long number) { g.frmUnderMes3->GameMessage(number); });
    p.add("frmUnderMes3.GameMessage", [](Game& game, const Procs::Args& a) {
        game.frmUnderMes3->GameMessage(Long(Procs::Number(a, 0)));
        return Done();
    });
    p.add("BossSpeech", [](Game& game, const Procs::Args&) {
        BossSpeech(game);
        return Done();
    });
    p.add("ManSpeechText", [](Game& game, const Procs::Args&) {
        ManSpeechText(game);
        return Done();
    });
}

}  // namespace q
