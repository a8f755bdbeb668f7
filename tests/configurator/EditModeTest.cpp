// The chimney editor's add and edit modes around saved chimneys: every chimney of the catalogue loads,
// a stored chimney comes back field by field, and the offer's price settings guard both modes.
#include "ChimneyRig.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"
#include "configurator/editor/ChimneyPricing.h"
#include "configurator/options/FlueOptionRules.h"
#include "configurator/pricing/ChimneyCalculator.h"

#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace fluvora {
namespace {

using test::ChimneyRig;

// Opens a chimney the way the browser's edit mode would, outside quick mode. The editor fills from
// row `id` and sets its buttons, and the state records edit mode and the selected id so that later
// handlers see a chimney under edit.
void OpenForEdit(ChimneyRig& rig, std::int32_t id) {
    rig.state.QuickMode = false;
    rig.state.CurrentTableKind = dtOffersChimneys;
    rig.editor->FillForEdit(id);
    rig.editor->SetButtonsAfterOpen(pmEdit);
    rig.state.TableModes[dtOffersChimneys] = pmEdit;
    rig.state.SelectedRecordId[dtOffersChimneys] = id;
}

TEST(ChimneyEditModes, EveryCatalogueChimneyLoadsWithItsListsFilled) {
    ChimneyRig rig;
    // One offer row per catalogue chimney, named 'k' plus its catalogue id and attached to offer
    // 1, so the LIKE 'k%' query below reads exactly these rows back with their catalogue columns.
    rig.Exec(
        "INSERT INTO ajanlatkemenyei (nev, ajanlatazon, magassag, mennyiseg, kemenyazon, tisztitoajto1, "
        "tisztitoajto2, fustcso190, fustcso145, fustcso1csk, fustcso290, fustcso245, fustcso2csk, "
        "bekotesek1, "
        "nvqbekotesek1, bekotesek2, nvqbekotesek2, fustcsogumi1, fustcsogumi2, betonfedlap, zsaluzogyuru, "
        "esovedo1, esovedo2, merevitoszett) SELECT 'k' || azon, 1, 8, 1, azon, 'F', 'F', 0, 0, 0, 0, 0, 0, "
        "0, 0, 0, 0, '', '', 1, 'F', ' ', ' ', 'F' FROM v_kemenyek");
    const int chimneys = std::stoi(rig.Scalar("SELECT count(*) FROM v_kemenyek"));
    // Guards against a shrunken fixture letting the loop pass with too few cases.
    ASSERT_GT(chimneys, 40);
    Dataset& ds = rig.datasets.dsCpy;
    ds.SetSQL(
        "SELECT ak.azon, k.azon AS kemeny, k.kemenytipuskod1, k.meret1, k.kemenytipuskod2, k.meret2 FROM "
        "ajanlatkemenyei ak, v_kemenyek k WHERE ak.kemenyazon = k.azon AND ak.nev LIKE 'k%'");
    ds.Open();
    int loaded = 0;
    TpOffersChimneys& p = rig.P();
    // `loaded` counts the rows so that the end can compare it with the catalogue size.
    for (; !ds.Eof(); ds.Next(), ++loaded) {
        const auto id = static_cast<std::int32_t>(ds.FieldByName("azon").AsInteger());
        const std::string code1 = ds.FieldByName("kemenytipuskod1").AsText();
        const std::string code2 = ds.FieldByName("kemenytipuskod2").AsText();
        const std::string what =
            code1 + ds.FieldByName("meret1").AsText() + "/" + code2 + ds.FieldByName("meret2").AsText();
        OpenForEdit(rig, id);
        // The first escaped error stops the test, since later chimneys would fail on the same
        // broken state.
        ASSERT_TRUE(rig.escaped.empty()) << what << ": " << rig.escaped.front();
        EXPECT_TRUE(rig.ui.messages.empty()) << what;
        EXPECT_EQ(rig.editor->TypeCode(1), code1) << what;
        EXPECT_EQ(rig.editor->SizeText(1), ds.FieldByName("meret1").AsText()) << what;
        EXPECT_EQ(rig.editor->TypeCode(2), code2) << what;
        EXPECT_EQ(rig.editor->SizeText(2), ds.FieldByName("meret2").AsText()) << what;
        // The second-flue group stays unhidden in edit mode even for single-flue chimneys.
        EXPECT_EQ(p.gbOCSecondFlue->isHidden(), false) << what;
        for (QComboBox* list : {p.cbOCFirstFlueType, p.cbOCFirstFlueSize, p.cbOCPaletteType, p.cbOCDiscount,
                                p.cbOCBetonCover, p.flue1.lcbRainProtector})
            EXPECT_GT(list->count(), 0) << what << ": " << list->objectName().toStdString();
        // The second size list is checked only when the chimney has a second type.
        if (!code2.empty()) {
            EXPECT_GT(p.flue2.cbSize->count(), 0) << what;
        }
        // Every connection kind the catalogue has for the flue fills its list.
        for (int n = 1; n <= 2; ++n) {
            const std::string code = rig.editor->TypeCode(n);
            if (code.empty())
                continue;
            const FlueControls& f = p.Flue(n);
            // The protector list holds more than one item exactly when the catalogue has
            // protectors for this type and size.
            const bool rain =
                rig.Scalar(FormatSQL("SELECT count(*) FROM esovedok WHERE kemenytipuskod=%s AND meret=%s",
                                     {"'" + code + "'", "'" + rig.editor->SizeText(n) + "'"})) != "0";
            EXPECT_EQ(f.lcbRainProtector->count() > 1, rain) << what << " flue " << n << " rain protectors";
            const std::string kinds =
                rig.Scalar(FormatSQL("SELECT group_concat(DISTINCT bekotestipus) FROM bekotesek WHERE "
                                     "kemenytipuskod=%s AND meret=%s",
                                     {"'" + code + "'", "'" + rig.editor->SizeText(n) + "'"}));
            // Each connection kind code, paired with the list that should fill when that kind
            // exists for the flue.
            const std::pair<const char*, QComboBox*> lists[] = {{"BEK", f.cbConnections},
                                                                {"BLAS", f.cbLASConnections},
                                                                {"CS90", f.cbUptakeAdapter},
                                                                {"CS45", f.cbUptakeAdapter45},
                                                                {"CSK", f.cbUptakeAdapterCA}};
            for (const auto& [kind, list] : lists) {
                const bool offered =
                    ("," + kinds + ",").find(std::string(",") + kind + ",") != std::string::npos;
                EXPECT_EQ(list->count() > 0, offered) << what << " flue " << n << " " << kind;
            }
        }
        // The editor's state names the same catalogue row again.
        const ChimneyRecord r = rig.editor->Record();
        // Rebuilding the chimney from the editor's record must give back the catalogue id the row
        // was made from.
        EXPECT_EQ(rig.editor->ChimneyCombinationId(MakeChimney(r.First().TypeCode, r.First().Size,
                                                               r.Second().TypeCode, r.Second().Size,
                                                               VentilatedFlag(r.Ventilated))),
                  ds.FieldByName("kemeny").AsInteger())
            << what;
        // A single-flue chimney uses its type code as its discount key, and a double one uses
        // "DUPLA".
        EXPECT_EQ(rig.editor->DiscountKey(), code2.empty() ? code1 : std::string("DUPLA")) << what;
    }
    ds.Close();
    // Every inserted row was opened, one per catalogue chimney.
    EXPECT_EQ(loaded, chimneys);
}

TEST(ChimneyEditModes, StoredChimneyComesBackFieldByField) {
    // A locale with '.' between thousands: stored numbers must not lose their decimal point.
    ChimneyRig rig("installed_hu_userdata", NumberLocale::commaDot());
    // Row 50 holds a height of 8.33, a discount of 18.5, a unit price of 1000 for 2 pieces, and 1
    // palette at 2900.5. It also has rubber counts 'x' and 2, T flags for the upper cleaner door,
    // moulder ring and brace set, and cover 0.
    rig.Exec(
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
        "palettaazon, palettamennyiseg, palettaegysegar, csomagolas_ar, kemenyazon, tisztitoajto1, "
        "tisztitoajto2, fustcso190, fustcso145, fustcso1csk, fustcso290, fustcso245, fustcso2csk, "
        "bekotesek1, "
        "nvqbekotesek1, bekotesek2, nvqbekotesek2, fustcsogumi1, fustcsogumi2, betonfedlap, zsaluzogyuru, "
        "esovedo1, esovedo2, merevitoszett) VALUES (50, 'QRV1414S - 8,33 m.', 1, 8.33, 18.5, 2, 1000, 2, 1, "
        "2900.5, 0, 42, 'T', 'F', 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 'EBGF8=x,EBGF10=2', '', 0, 'T', 'EVU', "
        "'EV', 'T')");
    OpenForEdit(rig, 50);
    ASSERT_TRUE(rig.escaped.empty()) << rig.escaped.front();
    TpOffersChimneys& p = rig.P();
    EXPECT_EQ(p.eOCName->text(), "QRV1414S - 8,33 m.");
    // Numbers are converted to the locale on loading: the stored 8.33 shows as "8,33", while the
    // name keeps its stored text.
    EXPECT_EQ(p.cbOCHeight->currentText(), "8,33");
    EXPECT_EQ(p.eOCDiscount->text(), "18,5");
    // Parsing the shown text with the same locale gives back the stored value.
    EXPECT_DOUBLE_EQ(StrToAmount(p.eOCDiscount->text().toStdString(), rig.app.locale), 18.5);
    EXPECT_EQ(p.eOCQuantity->text(), "2");
    EXPECT_EQ(p.cbOCPaletteType->currentText(), "Egyutas raklap");
    EXPECT_EQ(p.eOCPaletteUnitPrice->text(), "2900,5");
    EXPECT_TRUE(p.cbOCAerator->isChecked());
    EXPECT_EQ(p.cbOCFirstFlueType->currentText(), "QRV");
    EXPECT_EQ(p.flue2.cbType->currentText(), "NV");
    EXPECT_EQ(p.flue2.cbSize->currentText(), "14");
    EXPECT_TRUE(p.flue1.cbUpperCleanerDoor->isChecked());
    EXPECT_EQ(p.flue1.cbUptakeAdapter->currentText(), "1");
    EXPECT_EQ(p.flue1.cbUptakeAdapter45->currentText(), "1");
    EXPECT_EQ(p.flue2.cbConnections->currentText(), "1");
    // The unreadable count 'x' reads back as 0, and the rows keep their stored order.
    EXPECT_EQ(ChimneyRig::Rows(p.flue1.sgUptakeWithRubber), (QStringList{"EBGF8=0", "EBGF10=2"}));
    EXPECT_EQ(p.cbOCBetonCover->currentIndex(), 0);
    EXPECT_TRUE(p.cbOCMoulderRing->isChecked());
    EXPECT_EQ(TChimneyEditor::SelectedComboKey(p.flue1.lcbRainProtector), "EVU");
    EXPECT_EQ(TChimneyEditor::SelectedComboKey(p.flue2.lcbRainProtector), "EV");
    EXPECT_TRUE(p.cbOCBraceSet->isChecked());
    EXPECT_FALSE(p.bOCPrice->isEnabled());
    EXPECT_FALSE(p.bOCOK->isEnabled());
    // The price summary from the stored unit price, VAT 27 %, 0 decimals ('.' between thousands).
    EXPECT_EQ(p.eOCUnitprice->text(), "1.000");
    EXPECT_EQ(p.pOCNettoSum->text(), "2.000");
    EXPECT_EQ(p.pOCVATSum->text(), "540");
    EXPECT_EQ(p.pOCBruttoSum->text(), "2.540");
    EXPECT_EQ(p.pOCPaletteNetto->text(), "5.801"); // 2 x 1 x 2900,50 rounded
    // The full sum adds chimney and palette: 2000 + 5801 = 7801.
    EXPECT_EQ(p.pOCFullNettoSum->text(), "7.801");
    // Its own discounts: the double chimney's names, and a chosen name's percent reads back.
    EXPECT_EQ(rig.editor->DiscountKey(), "DUPLA");
    ChimneyRig::Pick(p.cbOCDiscount, QString::fromUtf8("Dupla kémény kedvezmény"));
    // Choosing a discount name writes its percent into the field and marks the table as modified.
    EXPECT_EQ(p.eOCDiscount->text(), "6");
    EXPECT_TRUE(rig.state.TableModified[dtOffersChimneys]);
}

TEST(ChimneyEditModes, DiscountOfASingleFlueChimneyIsLookedUpUnderItsType) {
    ChimneyRig rig("installed_hu_userdata", NumberLocale::commaDot());
    OpenForEdit(rig, 1); // QRV 14 of the fixture
    TpOffersChimneys& p = rig.P();
    EXPECT_EQ(
        ChimneyRig::Items(p.cbOCDiscount),
        (QStringList{QString::fromUtf8("Projektkedvezmény"), QString::fromUtf8("Viszonteladói kedvezmény")}));
    ChimneyRig::Pick(p.cbOCDiscount, QString::fromUtf8("Projektkedvezmény"));
    EXPECT_EQ(p.eOCDiscount->text(), "18,5");
    p.eOCDiscount->setText("250");
    rig.editor->eOCDiscountExit();
    // A percent over 100 is cut back when the field is left: 250 becomes "100".
    EXPECT_EQ(p.eOCDiscount->text(), "100");
}

// Rebuilds the tree and the offers' children, then returns the child whose held integer equals
// `id`. It returns nullptr when none matches or the offers node is missing.
QTreeWidgetItem* OfferNode(ChimneyRig& rig, std::int32_t id) {
    rig.browser->CreateTreeViewNodes();
    rig.browser->FillChildNodes(rig.browser->tnOffers);
    for (int i = 0; rig.browser->tnOffers && i < rig.browser->tnOffers->childCount(); ++i) {
        QTreeWidgetItem* node = rig.browser->tnOffers->child(i);
        const auto held = IntHolderFrom(node->data(0, HolderRole));
        if (held && held->Value == id)
            return node;
    }
    return nullptr;
}

// Every column of a chimney row, quoted, so two reads compare as texts.
std::string WholeRow(ChimneyRig& rig, std::int32_t id) {
    // Builds one expression, like quote(a) || '|' || quote(b), from the table's column names, so
    // the second query returns the whole row as one text; quote keeps NULL, text and numbers
    // apart.
    const std::string columns = rig.Scalar("SELECT group_concat('quote(' || name || ')', ' || ''|'' || ') "
                                           "FROM pragma_table_info('ajanlatkemenyei')");
    return rig.Scalar("SELECT " + columns + " FROM ajanlatkemenyei WHERE azon=" + std::to_string(id));
}

// Saves the open chimney as OK would, answering Yes to the moulder-ring question.
void SaveOpenChimney(ChimneyRig& rig) {
    // Cleared afterwards so a later dialog cannot receive a stale Yes.
    rig.ui.answers = {DialogAnswer::Yes};
    rig.editor->Save();
    rig.ui.answers.clear();
}

// A saved chimney opened again and saved without a change keeps its row, whatever chimney the editor held
// before: for every catalogue chimney with each cover its types offer, opened after a chimney of the other
// cover list whose type was edited. The loaded chimney shows its own cover, moulder ring (enabled as its
// values give), ventilation box (free when the catalogue has the pair both ways) and discount name.
TEST(ChimneyEditModes, ASavedChimneyOpenedAfterAnotherTypeSavesUnchanged) {
    ChimneyRig rig;
    // A real calculator behind the editor, so that Save prices the chimney and writes a unit
    // price.
    ZentropeCalculator calculator;
    TChimneyPricing pricing(*rig.editor, calculator);
    rig.editor->SetPricing(&pricing);
    // Offer 1 is made current, as when the user picks it in the tree.
    QTreeWidgetItem* offer = OfferNode(rig, 1);
    ASSERT_NE(offer, nullptr);
    rig.tree->setCurrentItem(offer);
    // The placeholders in order are id, name suffix, discount percent, cover index, moulder ring
    // flag and catalogue id. A unit price of -1 marks a row not yet saved, which the check after
    // saving relies on.
    const std::string insert =
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
        "palettaazon, palettamennyiseg, palettaegysegar, csomagolas_ar, kemenyazon, tisztitoajto1, "
        "tisztitoajto2, fustcso190, fustcso145, fustcso1csk, fustcso290, fustcso245, fustcso2csk, "
        "bekotesek1, "
        "nvqbekotesek1, bekotesek2, nvqbekotesek2, fustcsogumi1, fustcsogumi2, betonfedlap, zsaluzogyuru, "
        "esovedo1, esovedo2, merevitoszett) SELECT %d, 'k%d', 1, 8, %g, 1, -1, 2, 1, 0, 0, azon, 'F', 'F', "
        "0, "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', %d, %s, ' ', ' ', 'F' FROM v_kemenyek WHERE azon=%d";
    // The chimneys edited before: a QV/QRV pair (two covers, the ventilation box fixed) and a single QRV
    // (three covers, the box free).
    const auto combination = [&rig](const char* where) {
        // min(azon) picks one catalogue row for the given type pair.
        return std::stoi(rig.Scalar(std::string("SELECT min(azon) FROM v_kemenyek WHERE ") + where));
    };
    // Ids above the loop's range, which starts at 100, so the test rows never collide with these
    // two.
    const std::int32_t twoCovers = 9001, threeCovers = 9002;
    rig.Exec(FormatSQL(insert, {twoCovers, twoCovers, 0.0, 1, "'F'",
                                combination("kemenytipuskod1='QV' AND "
                                            "kemenytipuskod2='QRV'")}));
    rig.Exec(FormatSQL(insert, {threeCovers, threeCovers, 0.0, 1, "'F'",
                                combination("kemenytipuskod1='QRV' AND kemenytipuskod2=''")}));

    Dataset& ds = rig.datasets.dsCpy;
    // `flags` counts the distinct ventilation values among rows with the same type pair, so 2
    // means the pair exists both ventilated and not.
    ds.SetSQL("SELECT k.azon, k.kemenytipuskod1 AS t1, k.kemenytipuskod2 AS t2, (SELECT count(DISTINCT "
              "szellozo) FROM v_kemenyek v WHERE v.kemenytipuskod1 = k.kemenytipuskod1 AND "
              "v.kemenytipuskod2 = k.kemenytipuskod2) AS flags FROM v_kemenyek k ORDER BY k.azon");
    ds.Open();
    std::int32_t id = 100;
    int cases = 0;
    TpOffersChimneys& p = rig.P();
    for (; !ds.Eof(); ds.Next()) {
        const auto combinationId = static_cast<std::int32_t>(ds.FieldByName("azon").AsInteger());
        const std::string t1 = ds.FieldByName("t1").AsText();
        const std::string t2 = ds.FieldByName("t2").AsText();
        const bool ventilationFree = ds.FieldByName("flags").AsInteger() > 1;
        const std::string key = t2.empty() ? t1 : std::string("DUPLA");
        // The name the editor should select for the key. An empty result means no discount and a
        // percent of 0.
        const std::string discountName =
            rig.Scalar("SELECT nev FROM engedmenyek WHERE kemenykod='" + key + "' ORDER BY lower(nev) DESC");
        const double percent =
            discountName.empty() ? 0.0
                                 : std::stod(rig.Scalar("SELECT szazalek FROM engedmenyek WHERE kemenykod='" +
                                                        key + "' AND nev='" + discountName + "'"));
        // One case per cover index the pair offers, each with its own row id.
        const int covers = CoverItemCount(t1, t2);
        for (int cover = 0; cover < covers; ++cover, ++id, ++cases) {
            const std::string what =
                t1 + "/" + t2 + " #" + std::to_string(combinationId) + " cover " + std::to_string(cover);
            SCOPED_TRACE(what);
            // The ring flag is taken from the same rule the editor uses, so the stored row and the
            // expectation agree.
            const bool ring = MoulderRingOn(cover, t1, t2);
            rig.Exec(FormatSQL(insert, {id, id, percent, cover, ring ? "'T'" : "'F'", combinationId}));
            OpenForEdit(rig, id);
            // Runs the height handler as leaving the field would, before saving.
            rig.editor->cbOCHeightExit();
            SaveOpenChimney(rig);
            const std::string saved = WholeRow(rig, id);
            // A unit price still at -1 means Save refused; the collected dialog texts explain why.
            ASSERT_NE(rig.Scalar("SELECT egysegar FROM ajanlatkemenyei WHERE azon=" + std::to_string(id)),
                      "-1.0")
                << "not saved: " << rig.ui.messageTexts().join(" / ").toStdString();
            EXPECT_EQ(rig.Scalar("SELECT betonfedlap || zsaluzogyuru FROM ajanlatkemenyei WHERE azon=" +
                                 std::to_string(id)),
                      std::to_string(cover) + (ring ? "T" : "F"));

            // Another chimney, of the other cover list, whose type the user then chooses again.
            OpenForEdit(rig, covers == 3 ? twoCovers : threeCovers);
            // Choosing the current type again runs the type handler, which rebuilds the lists for
            // the other chimney; the assertion proves the stale list really differs.
            ChimneyRig::Pick(p.cbOCFirstFlueType, p.cbOCFirstFlueType->currentText());
            ASSERT_NE(p.cbOCBetonCover->count(), covers);

            OpenForEdit(rig, id);
            // Reopening must rebuild the cover list and restore the cover, ring, ventilation box
            // and discount name.
            EXPECT_EQ(p.cbOCBetonCover->count(), covers);
            EXPECT_EQ(p.cbOCBetonCover->currentIndex(), cover);
            EXPECT_EQ(p.cbOCMoulderRing->isChecked(), ring);
            EXPECT_EQ(p.cbOCMoulderRing->isEnabled(), ring);
            EXPECT_EQ(p.cbOCAerator->isEnabled(), ventilationFree);
            EXPECT_EQ(p.cbOCDiscount->currentText().toStdString(), discountName);
            rig.editor->cbOCHeightExit();
            SaveOpenChimney(rig);
            // The second save must write the same row text as the first, column by column.
            EXPECT_EQ(WholeRow(rig, id), saved);
            ASSERT_TRUE(rig.escaped.empty()) << rig.escaped.front();
        }
    }
    ds.Close();
    EXPECT_GT(cases, 100);
}

TEST(ChimneyEditModes, AddModeFromTheTreeChecksTheOffersPriceSettings) {
    ChimneyRig rig;
    rig.state.QuickMode = false;
    rig.state.CurrentTableKind = dtOffersChimneys;
    QTreeWidgetItem* eur = OfferNode(rig, 2); // an offer in EUR with 2 decimals
    ASSERT_NE(eur, nullptr);
    rig.tree->setCurrentItem(eur);
    rig.ui.messages.clear();
    // The EUR offer's price settings are refused: the mode stays browse and exactly one error
    // message is shown.
    rig.browser->SetAddMode(dtOffersChimneys);
    EXPECT_EQ(rig.Mode(), pmBrowse);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].text, QString::fromStdString(ResStr("common", "serrofferspricesettings")));

    QTreeWidgetItem* huf = OfferNode(rig, 1);
    ASSERT_NE(huf, nullptr);
    rig.tree->setCurrentItem(huf);
    // Set again so that the second attempt starts from the same state as the first.
    rig.state.CurrentTableKind = dtOffersChimneys;
    rig.ui.messages.clear();
    rig.browser->SetAddMode(dtOffersChimneys);
    ASSERT_TRUE(rig.escaped.empty()) << rig.escaped.front();
    EXPECT_EQ(rig.Mode(), pmAdd);
    EXPECT_TRUE(rig.ui.messages.empty());
    TpOffersChimneys& p = rig.P();
    EXPECT_EQ(p.pOCCaption->text(), "Add Offer's Chimney");
    EXPECT_EQ(p.cbOCOffer->currentText(), QString::fromUtf8("Családi ház Szeged"));
    EXPECT_TRUE(p.eOCName->text().isEmpty()); // no pricing engine to name it
    EXPECT_FALSE(p.bOCCustomer->isVisible());
    EXPECT_FALSE(p.cbOCOfferAppend->isVisible());
    // Whatever a quick chimney left, a chimney added from the tree chooses its types freely.
    EXPECT_TRUE(p.cbOCFirstFlueType->isEnabled());
    EXPECT_FALSE(p.cbOCFirstFlueType->isHidden());
    EXPECT_FALSE(p.gbOCSecondFlue->isHidden());
    EXPECT_EQ(rig.nbUI->currentWidget(), rig.page);
}

TEST(ChimneyEditModes, HeightListInTheLocalesDecimalForm) {
    ChimneyRig rig("installed_hu", NumberLocale::english());
    rig.editor->LocalizeHeightList();
    const QStringList items = ChimneyRig::Items(rig.P().cbOCHeight);
    EXPECT_EQ(items.first(), "5");
    // The heights run from 5 to 10 in the locale's decimal form: the second item is "5.33" in
    // English, and the third is "5,67" in Hungarian.
    EXPECT_EQ(items.at(1), "5.33");
    EXPECT_EQ(items.last(), "10");
    ChimneyRig hu("installed_hu", NumberLocale::hungarian());
    hu.editor->LocalizeHeightList();
    EXPECT_EQ(ChimneyRig::Items(hu.P().cbOCHeight).at(2), "5,67");
}

} // namespace
} // namespace fluvora
