#pragma once
#include "browser/editors/TpPalettes.h"
#include "common/qt/EditorBase.h"

namespace fluvora {

// Kind 3: pallets. Currency and decimals are chosen when the pallet is added and fixed afterwards; the
// amounts are rounded to the decimals when their fields are left.
class TPalletEditor : public TEditorBase {
public:
    TPalletEditor(TpPalettes& page, EditorHost& host);

    void FillForAdd() override;
    void FillForEdit(std::int32_t id) override;
    SaveResult Save() override;
    // The prices, the weight and the decimals read as the same numbers under the new conventions.
    void FollowLanguage(const NumberLocale& before) override;

    // Exit handlers of the fields.
    void ePPriceExit();
    void epPackingUnitPriceExit();
    void epPaletteWeightExit();
    void ePDecimalsExit();

private:
    int Decimals();
    TpPalettes& p_;
};

} // namespace fluvora
