// The mode machinery around an editor: the save question by kind, modification and answer, and the three
// ways of leaving (Cancel, the tree menu item, closing the window); the tree patched with the saved id.
#include "BrowserRig.h"
#include "common/core/ResourceStrings.h"
#include "common/db/KeySequence.h"
#include "common/db/Transactions.h"
#include "common/qt/EditorKinds.h"
#include "common/qt/Holders.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// An editor page with the controls of its kind's table; Save succeeds or fails as told.
class StubEditor : public TRecordEditor {
public:
    StubEditor(TDataTable kind, QWidget* parent) : kind_(kind), page_(new QWidget(parent)) {
        const EditorKindInfo* info = EditorKind(kind);
        page_->setObjectName(info->page);
        (new QLabel(page_))->setObjectName(info->captionPanel);
        (new QPushButton(page_))->setObjectName(info->okButton);
        (new QPushButton(page_))->setObjectName(info->cancelButton);
        name_ = new QLineEdit(page_);
        name_->setObjectName(info->focusAfterAdd);
    }
    TDataTable Kind() const override { return kind_; }
    QWidget* Page() override { return page_; }
    void FillForAdd() override { name_->clear(); }
    void FillForEdit(std::int32_t id) override { name_->setText(QString("record %1").arg(id)); }
    SaveResult Save() override {
        ++saves;
        return SaveResult{saveSucceeds, saveSucceeds ? insertedId : 0};
    }
    QString TreeCaption() const override { return name_->text(); }

    TBrowser* host = nullptr;
    bool saveSucceeds = true;
    std::int32_t insertedId = 0; // the key a save reports it inserted
    int saves = 0;
    QLineEdit* name_;

private:
    TDataTable kind_;
    QWidget* page_;
};

enum class Way { Cancel, TreeMenu, Close };

struct Rig {
    explicit Rig(TDataTable kind) : editor(kind, rig.nbUI) {
        rig.nbUI->addWidget(editor.Page());
        editor.host = rig.browser;
        rig.browser->RegisterEditor(&editor);
        rig.browser->SelectGridContent(kind == dtOffersChimneys ? dtOffers : kind);
        rig.browser->ShowGrid(kind);
        rig.state.CurrentTableKind = kind;
    }
    BrowserRig rig;
    StubEditor editor;
};

TEST(Modes, SaveQuestionByKindModificationAnswerAndWayOfLeaving) {
    struct Case {
        TDataTable kind;
        bool modified;
        DialogAnswer answer; // scripted
        bool saveSucceeds;
        bool asked;
        bool saved;
        bool editorStaysOpen;
    };
    const Case cases[] = {
        {dtCustomers, false, DialogAnswer::Yes, true, false, false, false},
        {dtCustomers, true, DialogAnswer::Yes, true, true, true, false},
        {dtCustomers, true, DialogAnswer::Yes, false, true, true, true}, // failed check: stays open
        {dtCustomers, true, DialogAnswer::No, true, true, false, false},
        {dtCustomers, true, DialogAnswer::Cancel, true, true, false, true},
        {dtVendors, true, DialogAnswer::No, true, true, false, false},
        {dtPalettes, true, DialogAnswer::Cancel, true, true, false, true},
        {dtChimneysParts, true, DialogAnswer::Yes, true, true, true, false},
        {dtDiscounts, true, DialogAnswer::Yes, true, false, false, false},      // never modified, never asked
        {dtOffersChimneys, true, DialogAnswer::Yes, true, false, false, false}, // no quick offer: No
    };
    for (const Way way : {Way::Cancel, Way::TreeMenu, Way::Close}) {
        for (const Case& c : cases) {
            Rig r(c.kind);
            r.editor.saveSucceeds = c.saveSucceeds;
            r.rig.browser->SetAddMode(c.kind);
            ASSERT_EQ(r.rig.state.Mode(c.kind), pmAdd);
            ASSERT_FALSE(r.rig.miPriceSettings->isEnabled());
            if (c.modified)
                r.rig.browser->FieldChange();
            r.rig.ui.answers = {c.answer};
            bool canClose = true;
            switch (way) {
            case Way::Cancel:
                r.rig.browser->CancelClick();
                break;
            case Way::TreeMenu:
                r.rig.browser->miOpenTreeClick();
                break;
            case Way::Close:
                r.rig.browser->FormCloseQuery(canClose);
                break;
            }
            const std::string what = "kind " + std::to_string(c.kind) + " way " + std::to_string(int(way)) +
                                     " answer " + std::to_string(int(c.answer));
            EXPECT_EQ(!r.rig.ui.messages.empty(), c.asked) << what;
            if (c.asked) {
                EXPECT_EQ(r.rig.ui.messages[0].text, "Do you want to save changes?") << what;
            }
            EXPECT_EQ(r.editor.saves > 0, c.saved) << what;
            if (way == Way::Close) {
                EXPECT_EQ(canClose, !c.editorStaysOpen) << what;
            } else {
                EXPECT_EQ(r.rig.state.Mode(c.kind), c.editorStaysOpen ? pmAdd : pmBrowse) << what;
                EXPECT_EQ(r.rig.nbUI->currentWidget() == r.editor.Page(), c.editorStaysOpen) << what;
            }
            if (way == Way::TreeMenu) {
                EXPECT_TRUE(r.rig.tree->isEnabled()) << what; // shown and enabled whatever the answer
            }
            EXPECT_TRUE(r.rig.escaped.empty()) << what;
        }
    }
}

TEST(Modes, FillingDoesNotCountAsAChangeAndOkFollowsTheFirstChange) {
    Rig r(dtCustomers);
    QObject::connect(r.editor.name_, &QLineEdit::textChanged, r.rig.browser,
                     [&] { r.rig.browser->FieldChange(); });
    r.rig.browser->SetAddMode(dtCustomers);
    EXPECT_FALSE(r.rig.state.TableModified[dtCustomers]);
    EXPECT_FALSE(r.editor.OkButton()->isEnabled());
    EXPECT_TRUE(r.editor.CancelButton()->isEnabled());
    EXPECT_EQ(r.editor.CaptionPanel()->property("text").toString(), "Add Customer");
    r.editor.name_->setText("New");
    EXPECT_TRUE(r.rig.state.TableModified[dtCustomers]);
    EXPECT_TRUE(r.editor.OkButton()->isEnabled());
    // Edit mode: filling the name fires the change event, which must not count.
    r.rig.browser->CancelClick();
    r.rig.ui.messages.clear();
    r.rig.grid->SetRow(1);
    r.rig.browser->SetEditMode(dtCustomers);
    EXPECT_EQ(r.editor.name_->text(), QString("record %1").arg(r.rig.grid->RowId(1)));
    EXPECT_FALSE(r.rig.state.TableModified[dtCustomers]);
    EXPECT_EQ(r.rig.state.SelectedRecordId[dtCustomers], r.rig.grid->RowId(1));
    r.rig.browser->CancelClick();
    EXPECT_TRUE(r.rig.ui.messages.empty());
    EXPECT_EQ(r.rig.state.Mode(dtCustomers), pmBrowse);
    EXPECT_TRUE(r.rig.miPriceSettings->isEnabled());
}

TEST(Modes, ANewOfferIsPatchedIntoTheTreeWithTheIdOfItsOwnInsert) {
    Rig r(dtOffers);
    r.rig.browser->CreateTreeViewNodes();
    r.rig.Select(r.rig.browser->tnOffers);
    r.rig.browser->SetAddMode(dtOffers);
    r.editor.name_->setText("Harmadik ajánlat");
    // The editor inserts on dsCom; afterwards another connection inserts too (the tree must not pick that
    // up).
    Dataset& com = r.rig.datasets.dsCom;
    com.SetSQL("insert into ajanlatok(nev, vevoazon, eladoazon) values('Harmadik ajánlat', 1, 1)");
    com.Execute();
    const std::int32_t id = LastInsertId(com);
    r.editor.insertedId = id;
    ASSERT_TRUE(r.rig.browser->SaveEditorsContent(dtOffers));
    ASSERT_EQ(r.rig.browser->Bookkeeping().InsertedRecordId[dtOffers], id);
    r.rig.datasets.dsCom.SetSQL("insert into vevok(nev) values('x')");
    r.rig.datasets.dsCom.Execute(); // a later insert on the same connection moves its last insert id
    r.rig.browser->UpdateTreeViewAfterModify(dtOffers);
    ASSERT_EQ(r.rig.browser->tnOffers->childCount(), 3);
    QTreeWidgetItem* node = r.rig.browser->tnOffers->child(0);
    EXPECT_EQ(node->text(0), "Harmadik ajánlat");
    EXPECT_EQ(IntHolderFrom(node->data(0, HolderRole))->Value, id);
}

TEST(Tree, RootsMasterFilesOffersAndMaintenanceNodesAcrossARebuild) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    ASSERT_EQ(rig.tree->topLevelItemCount(), 3);
    EXPECT_EQ(rig.browser->tnQuick->text(0), "Quick Offers");
    EXPECT_EQ(BrowserRig::Children(rig.browser->tnMasterFiles),
              QStringList({"Vendors", "Customers", "Palettes", "Discounts"}));
    EXPECT_EQ(BrowserRig::Children(rig.browser->tnOffers),
              QStringList({"Társasház Budapest", "Családi ház Szeged"}));
    EXPECT_EQ(rig.browser->tnOffers->child(1)->childCount(), 1);
    // The maintenance login appended the catalogue kinds; a rebuild keeps them.
    rig.maintenance = true;
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    EXPECT_EQ(rig.browser->tnMasterFiles->childCount(), 12);
    EXPECT_EQ(rig.browser->tnMasterFiles->child(4)->text(0), "Chimney Types");
    // Captions follow the language; a short list leaves the missing kinds empty.
    Resources().set("common.scaptablenames", "Vevők,Eladók");
    rig.browser->LoadTreeViewCaptions();
    EXPECT_EQ(rig.browser->tnMasterFiles->child(0)->text(0), "Eladók");
    EXPECT_EQ(rig.browser->tnMasterFiles->child(3)->text(0), "");
    EXPECT_EQ(rig.browser->tnOffers->child(0)->text(0), "Társasház Budapest");
}

// The tree menu item answered Cancel leaves the editor open and the tree usable; a node chosen then asks
// the save question again instead of dropping the changes.
TEST(Modes, ANodeChosenWhileAnEditorHoldsChangesAsksFirst) {
    Rig r(dtCustomers);
    r.rig.browser->CreateTreeViewNodes();
    r.rig.Select(r.rig.MasterFileNode(dtCustomers));
    r.rig.browser->SetAddMode(dtCustomers);
    r.editor.name_->setText("changed");
    r.rig.browser->FieldChange();
    r.rig.ui.answers = {DialogAnswer::Cancel};
    r.rig.browser->miOpenTreeClick();
    ASSERT_EQ(r.rig.state.Mode(dtCustomers), pmAdd);
    ASSERT_TRUE(r.rig.tree->isEnabled());

    // Cancel: the editor stays with its input, and the tree goes back to the node it came from.
    r.rig.ui.answers = {DialogAnswer::Cancel};
    r.rig.Select(r.rig.MasterFileNode(dtVendors));
    EXPECT_EQ(r.rig.ui.messages.size(), 2u);
    EXPECT_EQ(r.rig.state.Mode(dtCustomers), pmAdd);
    EXPECT_EQ(r.rig.nbUI->currentWidget(), r.editor.Page());
    EXPECT_EQ(r.editor.name_->text(), "changed");
    EXPECT_EQ(r.rig.tree->currentItem(), r.rig.MasterFileNode(dtCustomers));
    // Yes: saved first, then the chosen node's grid.
    r.rig.ui.answers = {DialogAnswer::Yes};
    r.rig.Select(r.rig.MasterFileNode(dtVendors));
    EXPECT_EQ(r.editor.saves, 1);
    EXPECT_EQ(r.rig.state.Mode(dtCustomers), pmBrowse);
    EXPECT_EQ(r.rig.state.CurrentTableKind, dtVendors);
    EXPECT_TRUE(r.rig.escaped.empty());
}

// Leaving a quick chimney hands the start-over to the quick-offer flow, with the way it was left.
TEST(Modes, LeavingAQuickChimneyResetsItByTheWayItWasLeft) {
    struct Case {
        Way way;
        std::int32_t quickOffer;
        DialogAnswer answer;
        std::vector<std::string> calls;
    };
    const std::string afterCancelSave = "Reset " + std::to_string(int(QuickReset::CancelAfterSave));
    const std::string cancelNoSave = "Reset " + std::to_string(int(QuickReset::CancelWithoutSave));
    const std::string afterTreeSave = "Reset " + std::to_string(int(QuickReset::TreeMenuAfterSave));
    const std::string treeNoSave = "Reset " + std::to_string(int(QuickReset::TreeMenuWithoutSave));
    const Case cases[] = {
        {Way::Cancel, 1, DialogAnswer::Yes, {afterCancelSave}},
        {Way::Cancel, 1, DialogAnswer::No, {cancelNoSave}},
        {Way::Cancel, 1, DialogAnswer::Cancel, {}},
        {Way::Cancel, -1, DialogAnswer::Yes, {cancelNoSave}}, // no offer chosen: not even asked
        {Way::TreeMenu, 1, DialogAnswer::Yes, {afterTreeSave}},
        {Way::TreeMenu, 1, DialogAnswer::No, {treeNoSave}},
        {Way::TreeMenu, 1, DialogAnswer::Cancel, {}},
    };
    for (const Case& c : cases) {
        Rig r(dtOffersChimneys);
        r.rig.state.QuickMode = true;
        r.rig.state.QuickOfferId = c.quickOffer;
        r.rig.browser->SetAddMode(dtOffersChimneys);
        r.rig.browser->FieldChange();
        r.rig.ui.answers = {c.answer};
        if (c.way == Way::Cancel)
            r.rig.browser->CancelClick();
        else
            r.rig.browser->miOpenTreeClick();
        const std::string what = "way " + std::to_string(int(c.way)) + " offer " +
                                 std::to_string(c.quickOffer) + " answer " + std::to_string(int(c.answer));
        EXPECT_EQ(r.rig.ports.calls, c.calls) << what;
        EXPECT_EQ(r.editor.saves, c.answer == DialogAnswer::Yes && c.quickOffer != -1 ? 1 : 0) << what;
        EXPECT_TRUE(r.rig.escaped.empty()) << what;
    }
}

TEST(Modes, OkOnAQuickChimneyIsTheQuickFlowsAndSavesNothingItself) {
    Rig r(dtOffersChimneys);
    r.rig.state.QuickMode = true;
    r.rig.browser->SetAddMode(dtOffersChimneys);
    r.rig.browser->OKClick();
    // Not filed (the flow said so): no tree patch, no reset.
    EXPECT_EQ(r.rig.ports.calls, std::vector<std::string>{"FileQuickChimney"});
    EXPECT_EQ(r.editor.saves, 0);
}

TEST(Modes, ChooseAndCancelInTheQuickGridsGoBackToTheChimneyEditor) {
    for (const bool choose : {true, false}) {
        BrowserRig rig;
        rig.state.QuickMode = true;
        rig.browser->SwitchGridTo(dtCustomers);
        const std::int32_t id = rig.CurrentId();
        ASSERT_GT(id, 0);
        if (choose)
            rig.browser->bGridChooseClick();
        else
            rig.browser->bGridCancelClick();
        // The chosen id travels with the call: the quick flow keeps its choices itself.
        EXPECT_EQ(rig.state.QuickCustomerId, -1);
        EXPECT_EQ(rig.state.CurrentTableKind, dtOffersChimneys);
        const std::vector<std::string> expected =
            choose ? std::vector<std::string>{"Chosen 1 " + std::to_string(id), "BackFromGrid"}
                   : std::vector<std::string>{"BackFromGrid"};
        EXPECT_EQ(rig.ports.calls, expected);
    }
}

TEST(Modes, PrintButtonsAskThePrintoutsForTheCurrentRow) {
    BrowserRig rig;
    rig.browser->SwitchGridTo(dtOffers);
    const std::int32_t id = rig.CurrentId();
    ASSERT_GT(id, 0);
    emit rig.grid->bGridPrintPriceofferWithoutDiscount->clicked();
    emit rig.grid->bGridPrintPartlist->clicked();
    EXPECT_EQ(rig.ports.calls,
              (std::vector<std::string>{
                  "PrintFromGrid " + std::to_string(int(GridPrint::PriceofferWithoutDiscount)) + " " +
                      std::to_string(id),
                  "PrintFromGrid " + std::to_string(int(GridPrint::Partlist)) + " " + std::to_string(id)}));
}

// Another copy deleted the record of the current row and made a new record of its table: a print button
// prints nothing under the old row, says the deletion and reads the grid again.
TEST(Modes, PrintButtonsOfADeletedRecordsRowPrintNothing) {
    struct Case {
        TDataTable kind;
        QPushButton* TpGrid::*button;
        const char* deletion;
        const char* insert;
        const char* message;
    };
    const Case cases[] = {
        {dtOffers, &TpGrid::bGridPrintPriceoffer,
         "DELETE FROM ajanlatok WHERE azon=", "INSERT INTO ajanlatok (azon, nev) VALUES (", "swrngoneoffer"},
        {dtOffersChimneys, &TpGrid::bGridPrintPartlistWithoutPrices,
         "DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1; DELETE FROM ajanlatkemenyei WHERE azon=",
         "INSERT INTO ajanlatkemenyei (azon, ajanlatazon, nev) VALUES (2, ", "swrngoneofferschimney"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BrowserRig rig;
        if (c.kind == dtOffers) {
            rig.browser->SwitchGridTo(dtOffers);
        } else {
            rig.browser->CreateTreeViewNodes();
            rig.ExpandOffers();
            rig.Select(rig.browser->tnOffers->child(1)); // offer 1, with its chimney
        }
        ASSERT_EQ(rig.state.CurrentTableKind, c.kind);
        const std::int32_t id = rig.CurrentId();
        ASSERT_GT(id, 0);
        rig.Exec(c.deletion + std::to_string(id));
        Datasets other;
        other.SetFileName(rig.file.string());
        const std::int32_t made = InsertRecord(other.dsCom, c.kind, [&](std::int32_t key) {
            return c.insert + std::to_string(key) + ", 'Other copy')";
        });
        rig.ui.messages.clear();
        emit(rig.grid->*c.button)->clicked();
        EXPECT_EQ(rig.ui.messageTexts().join(" / ").toStdString(), ResStr("common", c.message));
        EXPECT_TRUE(rig.ports.calls.empty()) << "printed";
        EXPECT_EQ(rig.grid->model->Table().RowOfKey(id), -1) << "the grid was not read again";
        if (c.kind == dtOffers) {
            EXPECT_GE(rig.grid->model->Table().RowOfKey(made), 0) << "the grid was not read again";
        }
    }
}

TEST(Tree, SelectingNodesLoadsTheirGrids) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    rig.state.QuickMode = true;
    rig.grid->cbManualOnly->setChecked(true);
    rig.Select(rig.browser->tnMasterFiles);
    EXPECT_FALSE(rig.state.QuickMode);
    EXPECT_FALSE(rig.grid->cbManualOnly->isChecked());
    EXPECT_EQ(rig.state.CurrentTableKind, dtNone);
    rig.Select(rig.browser->tnOffers->child(1)->child(0));
    EXPECT_EQ(rig.state.CurrentTableKind, dtChimneysParts);
    EXPECT_EQ(rig.grid->DataRows(),
              std::stoi(rig.Scalar(
                  "select count(*) from kemenyalkatreszei k, alkatreszek a where k.ajanlatkemenyeazon=1 and "
                  "k.alkatreszazon=a.azon")));
    rig.Select(rig.browser->tnOffers->child(0));
    EXPECT_EQ(rig.state.CurrentTableKind, dtOffersChimneys);
    EXPECT_EQ(rig.grid->DataRows(), 0);
    rig.Select(rig.browser->tnQuick);
    EXPECT_FALSE(rig.tree->isVisible());
    EXPECT_EQ(rig.ports.calls, std::vector<std::string>{"ShowChooser"});
}

// The only-manual box limits a chimney's part rows to the hand-edited ones, and unticked shows them all.
TEST(Tree, TheManualOnlyBoxReloadsThePartRows) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    rig.Select(rig.browser->tnOffers->child(1)->child(0));
    ASSERT_EQ(rig.state.CurrentTableKind, dtChimneysParts);
    const std::string rows = "select count(*) from kemenyalkatreszei k, alkatreszek a where "
                             "k.ajanlatkemenyeazon=1 and k.alkatreszazon=a.azon";
    const int all = std::stoi(rig.Scalar(rows));
    const int manual = std::stoi(rig.Scalar(rows + " and k.modositva='T'"));
    ASSERT_GT(all, manual);
    ASSERT_GT(manual, 0);
    rig.grid->cbManualOnly->setChecked(true);
    rig.browser->cbManualOnlyChange();
    EXPECT_EQ(rig.state.CurrentTableKind, dtChimneysParts);
    EXPECT_EQ(rig.grid->DataRows(), manual);
    rig.grid->cbManualOnly->setChecked(false);
    rig.browser->cbManualOnlyChange();
    EXPECT_EQ(rig.grid->DataRows(), all);
}

TEST(Tree, FocusAloneSelectsNoNodeAndKeepsTheTreeShown) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.tree->show();
    // A tree without a current node makes its first node current when it gets the focus; that node is the
    // quick-offer root, whose selection would hide the tree the start-up has just shown.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(rig.tree, &focusIn);
    EXPECT_TRUE(rig.tree->isVisible());
    EXPECT_EQ(rig.treeShows, 0);
    // The keyboard still selects: moving down from there selects the master files root.
    rig.tree->setCurrentItem(rig.browser->tnMasterFiles);
    EXPECT_EQ(rig.state.CurrentTableKind, dtNone);
    EXPECT_TRUE(rig.tree->isVisible());
}

} // namespace
} // namespace fluvora::test
