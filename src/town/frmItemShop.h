// The facility window: one small window above the message bar that serves
// every facility of a town. Its list shows what the facility offers for the
// place in EventField, and its button runs the facility's turn, a story that
// carries one offer through the clicks of the bar: the offer, the money
// check, the two choices and the answer.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Game.h"

namespace q {

class frmItemShop : public GameForm {
public:
    explicit frmItemShop(Game& game);

    ControlArray<Label> lblNumber{*this, "lblNumber", 3};  // (0), (1) the title, (2) the box's label
    TextBox txtNumber{*this, "txtNumber"};
    CommandButton cmdBuy{*this, "cmdBuy"};
    ListView lstList{*this, "lstList"};

    void Design() override;
    void Form_Load() override;
    void Form_KeyDown(int KeyCode, int Shift) override;

    // The action button; also every click of a deal whose story is "BuyItem".
    void cmdBuy_Click();
    // Every click while the story is "SpeechTurn": a keeper's talk or a turn
    // that the keeper's clicks continue.
    void SpeechTurn();

    // The facility turns.
    void WarpTurn();
    void FortuneBuyTurn();
    void CarpenBuyTurn();
    void GyokuBuyTurn();
    void SmithBuyTurn();
    void ParkBuyTurn();
    void CartBuyTurn();
    void BankBuyTurn();
    void ItemBuyTurn();
    void HotelBuyTurn();
    void HouseBuyTurn();
    void KaihatsuBuyTurn();
    // Whether the bag holds every arm the smith's recipe WorkNum4 needs;
    // with OF_DellFlg the arms are taken out on the way.
    bool OF_SmithArms(bool OF_DellFlg);

    // The controls' own events.
    void txtNumber_KeyPress(int& KeyAscii);
    void txtNumber_GotFocus();
    void lstList_DblClick();
    void lstList_KeyDown(int KeyCode, int Shift);
    void lstList_ItemClick(int Index);

    // The selected row counted from 1, or 0 when no row is selected.
    int SelectedRow() const;

private:
    struct Column {
        const char* caption;
        int width;
    };

    // The branches of Form_Load, one per facility. Each returns whether the
    // common end selects the first row.
    bool LoadItem();
    bool LoadHouse();
    bool LoadBank();
    bool LoadCart();
    bool LoadPark();
    bool LoadSmith();
    bool LoadHotel();
    bool LoadCarpenter();
    bool LoadFortune();
    bool LoadMania();
    bool LoadWarp();
    bool LoadKaihatsu();

    // Building the window.
    void Titles(const std::string& title);
    void HideNumber();
    void Button(const char* caption, bool enabled, const char* tip);
    void Columns(std::initializer_list<Column> columns);
    // The greeting that ends most branches: a keeper with a story to tell
    // starts it on the next click, otherwise the standing line comes back.
    void Greeting(bool hasStory, std::string_view line);
    // A window rebuilt after a deal (ReloadList) greets nobody: the button
    // is back, nothing is offered and the story stands after its end. False
    // for a window opened afresh.
    bool ResumedAfterDeal();
    // A list price this month, and as the list shows it.
    Long MonthPrice(Long listPrice) const;
    std::string PriceText(Long listPrice) const;
    // A column of a row read back as a number (separators ignored).
    Long ColumnNumber(int row, int column) const;
    void SetBankTexts(int row);

    // The steps of the longer turns.
    void BankOffer();
    void BankDeal();
    void BankEnd();
    void RideCart();

    // The deal protocol: an offer of the chosen row, the check before the
    // choices, the answer. Where the facilities end it their own ways, their
    // rules say how.
    struct DealRules {
        bool withBox;                       // the number box goes with the list and the button
        bool clearsStory;                   // an offer called off clears StoryName
        bool greetsAgain;                   // a refused offer reloads the window: the keeper greets again
        void (frmItemShop::*calledOff)();   // the end of a turn that called the offer off
        void (frmItemShop::*unanswered)();  // the end of a click that brought no answer
    };
    void Say(std::string_view line);
    void ShowStandingLine();
    void EnableDeal(bool enabled, bool withBox = true);
    // The row chosen for an offer, 0 for none; ListIndex and WorkNum name it.
    int OfferedRow();
    // The offer stands on the bar: the list and the button wait for the answer.
    void OpenOffer(bool withBox);
    // OpenOffer, for the button's story "BuyItem".
    void StartOffer(bool withBox = true);
    void AskChoices(const char* first, const char* second);
    // The offer is off before the choices were asked, with her line.
    void CallOff(std::string_view line, const DealRules& rules);
    void MoneyShort(const DealRules& rules);
    // The answer to the choices: a refusal calls the offer off with the
    // standing line, a click without an answer ends the turn. True once she
    // has answered yes; the answer is taken.
    bool Accepted(const DealRules& rules);
    // The turns of an offer without a number box after it is made: the
    // price checked against her gold and the choices asked, then the
    // answer. True once she has answered yes and the deal goes on.
    bool AgreedWithoutBox(const char* yes, const char* no);
    void EndTurn();
    // The end of a turn the keeper's clicks continue (carpenter, fortune
    // teller): nothing is pending any more. The fortune teller's story stands
    // at its end like every other facility's, so later clicks start nothing.
    void EndPurchase();
    // The end of a turn that leaves the story where it stands (smith, warp):
    // the next click is free, and with nothing pending it starts nothing.
    void EndKeeperTurn();
    void LeaveTurn();
    void FocusList();
    // Closes the window and lets the board open it afresh.
    void Reopen();
    // The town's goods row of ShopSellItem.
    int TownGoods() const;
    void DrawFacility(bool withPerson);
    void ParkIdle();
};

// Opens the facility window for the board: at the left edge, its bottom
// above the bar.
void ShowFacilityWindow(Game& g);

// The facility window's procedures by name.
void RegisterFacilities(Game& g);

// The text of a number box's number: "" and text without digits read 0.
std::string NumberText(const std::string& text);

}  // namespace q
