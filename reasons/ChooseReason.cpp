/*
 * ChooseReason asks ReasonCatalogue how many reasons of ReaTypes exist, and when AlwaysShow is
 * false and there are fewer than two it answers at once without a window. Otherwise it builds a
 * ZAD_Reason_List on the host form, adds one tab per code unless the list is "ALL", selects a tab,
 * and then runs the window modally through ModalSeam. The answer is read from the window's list
 * after runDialog returns. Because the tabs are built before preselect runs, preselect searches
 * the tabs that buildTabs added.
 */
#include "reasons/ChooseReason.h"

#include <memory>

#include "host/GlobalServices.h"
#include "host/IGlobalHelper.h"
#include "platform/ui/ModalSeam.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"
#include "reasons/ReasonCatalogue.h"
#include "reasons/ReasonListBox.h"
#include "reasons/ZAD_Reason_List.h"

namespace esd {

namespace {

constexpr std::int16_t ChooserScreen = 5;

// Tabs of a list other than "ALL": one per code, in list order, up to the first empty item.
void buildTabs(ZAD_Reason_List& window, GlobalServices& gic, const QString& reaTypes) {
    window.removeAllTabs();
    // A comma is put in front of the trimmed list before items 1, 2, ... are asked for, and the
    // loop ends at the first empty code, so any codes after an empty item get no tab.
    const std::string list = "," + reaTypes.trimmed().toStdString();
    for (std::int32_t n = 1;; ++n) {
        const std::string code = gic.ListItem(list, ",", n, 0);
        if (code.empty()) {
            break;
        }
        window.addTab(QString::fromStdString(code));
    }
    // Once the tabs are rebuilt, the first tab is selected, and preselect may move the selection
    // afterwards.
    window.selectTab(0);
}

// With no tag, the first tab whose tag converts to the ClockOut code is chosen; otherwise it is
// the first tab whose tag equals PreselectTag exactly. When no tab matches, the selection stays as
// it was.
void preselect(ZAD_Reason_List& window, const QString& preselectTag) {
    for (int index = 0; index < window.tabCount(); ++index) {
        const bool matches =
            preselectTag.isEmpty()
                ? vb::toLong(Variant(window.tabTag(index).toStdString())) == reasontype::ClockOut
                : window.tabTag(index) == preselectTag;
        if (matches) {
            window.selectTab(index);
            return;
        }
    }
}

}  // namespace

std::int32_t ChooseReason(const QString& ReaTypes, QString& ReaDes, const QString& Prompt,
                          bool CancelVisible, const QString& PreselectTag, bool AlwaysShow) {
    // ReaDes is cleared first, so the early returns and a failure to find the host services all
    // leave it empty.
    ReaDes.clear();
    const IGlobalHelper igh;
    const std::shared_ptr<GlobalServices> gic = igh.GIC();
    if (!gic) {
        throw standardError(errc::ObjectVariableNotSet, "ChooseReason");
    }
    ReasonCatalogue catalogue(*gic);
    const ReasonCatalogue::QualifyingReasons qualifying =
        catalogue.countQualifying(ReaTypes.toStdString());
    // With one qualifying reason its ReaID and description come back without any window. With
    // none, the result is 0 and ReaDes stays empty.
    if (!AlwaysShow && qualifying.count < 2) {
        if (qualifying.count == 1) {
            ReaDes = QString::fromStdString(qualifying.firstReaDes);
            return qualifying.firstReaId;
        }
        return 0;
    }

    ZAD_Reason_List window(*gic, IGlobalHelper::HostForm());
    // The comparison with "ALL" is exact and case-sensitive; for "ALL" the window keeps the tabs
    // it was built with.
    if (ReaTypes !=
        QString::fromLatin1(reasontype::All.data(), qsizetype(reasontype::All.size()))) {
        buildTabs(window, *gic, ReaTypes);
    }
    preselect(window, PreselectTag);
    window.setCancelVisible(CancelVisible);
    window.setPrompt(Prompt);
    window.setScreenType(ChooserScreen);
    ui::ModalSeam::current().runDialog(window);

    const int selected = window.list().selectedIndex();
    // Only an OK close with a selected row counts. Cancel, or OK with nothing selected, gives 0
    // with ReaDes still empty.
    if (window.okTag() == QStringLiteral("OK") && selected >= 0) {
        ReaDes = window.list().item(selected)->text();
        return window.list().itemDataAt(selected);
    }
    return 0;
}

}  // namespace esd
