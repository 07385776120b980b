// Base of the panels on which each phone picks an operator (or a car), a primary and a secondary weapon.
//
//     Operator -> Primary -> Secondary -> Wait          submit goes on, cancel goes back
//
// Every pick passes through the step Custom: an owned item is confirmed, any other is bought, and a purchase leaves the
// phone on the same list. A purchase is stored as it is made, before the phone is told, and the rest of the progress at
// Wait. Custom waits for the phone only when the start-up switches ask for that dialog. A name that
// is not of the step's kind is ignored; whether one is unlocked is not asked here: what the player does not own goes to
// the subclass, which offers it for sale or not. What comes before Operator is the subclass's.
#pragma once

#include "panels/setup/ReadyPanelScript.h"

namespace palisk {

class SetUpPanelScript : public ReadyPanelScript {
public:
    enum class Slot { Operator, Primary, Secondary };

    /// What the player has in that slot now.
    static const std::string& ItemIn(const zAirConsoleUser& user, Slot slot);
    /// Stores a choice in the player's progress and tells the phone.
    static void Equip(zAirConsoleUser& user, Slot slot, const std::string& item);
    /// The shop's rating of a car's cornering, 1 to 10.
    static int GetTurn(std::string_view car);

protected:
    /// The open buy or confirm step.
    struct Dialog {
        Slot slot;
        bool isPurchase;
    };
    /// What differs between the titles in name only.
    struct Wording {
        std::string_view firstView;      // where every phone starts
        std::string_view operatorView;   // the list of the step Operator
        std::string_view operatorSound;  // an operator is confirmed
    };

    explicit SetUpPanelScript(Wording words) : wording(words) {}

    void SetViews() override;
    /// These two leave Position alone, and the cancel in Operator.
    void SubmitAction(zAirConsoleUser& user) override;
    void CancelAction(zAirConsoleUser& user) override;

    /// The proper spelling of what a phone sent, or empty when it is no item of that slot: see SpellingIn.
    virtual std::string ItemNamed(Slot slot, std::string_view text) const = 0;
    /// Whether the buy step opens for an item that is not owned.
    virtual bool MayOfferPurchase(zAirConsoleUser& user, Slot slot, const std::string& item) = 0;
    /// Asks the phone. An item to confirm is equipped already; one to buy is not.
    virtual void ShowDialog(zAirConsoleUser& user, Dialog dialog, const std::string& item) = 0;
    /// After the screen has taken the next step and just before the phone's next view is set; also when no dialog
    /// was shown.
    virtual void OnDialogClosed(zAirConsoleUser& /*user*/, Dialog /*dialog*/, bool /*accepted*/) {}
    /// ItemIn has changed. After a cancel it can be "None" again.
    virtual void OnItemSet(zAirConsoleUser& user, Slot slot) = 0;
    /// The player has entered Operator, Primary, Secondary or Wait.
    virtual void OnStepChanged(zAirConsoleUser& /*user*/) {}

    /// Equip, then OnItemSet.
    void SetItem(zAirConsoleUser& user, Slot slot, const std::string& item);
    /// Enters that slot's step and shows the phone its list.
    void ShowList(zAirConsoleUser& user, Slot slot);
    virtual void CancelSubCustomizeState(zAirConsoleUser& user);
    virtual void CheckDone(zAirConsoleUser& user);
    virtual void CancelReady(zAirConsoleUser& user);
    /// Takes the "new" tag off a challenge in the master's progress, if there is a master.
    void MarkChallengeSeen(std::string_view challenge) const;

    /// A weapon list's "None" is the empty slot, no item: a phone that names it would be offered a card of nothing.
    template <class Names>
    static std::string SpellingIn(std::string_view text) {
        const std::optional<Names> value = ParseEnum<Names>(text, true);
        if constexpr (requires { Names::None; }) {
            if (value == Names::None) return "";
        }
        return value ? ToString(*value) : "";
    }

private:
    void Select(zAirConsoleUser& user, Slot slot);
    void OpenDialog(zAirConsoleUser& user, Dialog dialog, const std::string& item);
    void SubmitSubCustomizeState(zAirConsoleUser& user);
    /// Leaves the open step for the list of that slot: the step, then OnDialogClosed, then the phone's view.
    void CloseDialog(zAirConsoleUser& user, Dialog dialog, bool accepted, Slot list);
    static Dialog DialogOf(const zAirConsoleUser& user);

    Wording wording;
};

}  // namespace palisk
