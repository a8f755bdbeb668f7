#pragma once
#include "browser/editors/TpDiscounts.h"
#include "common/qt/EditorBase.h"

#include <functional>

namespace fluvora {

// Kind 15: named discounts per chimney type, plus the double item for two-flue chimneys. The page is
// never counted as modified; its OK and Cancel stay enabled.
class TDiscountEditor : public TEditorBase {
public:
    // firstFlueType: the chimney editor's current first type text, preselected for a new discount.
    TDiscountEditor(TpDiscounts& page, EditorHost& host, std::function<QString()> firstFlueType);

    void FillForAdd() override;
    void FillForEdit(std::int32_t id) override;
    void SetButtonsAfterOpen(TProgramMode) override {}
    SaveResult Save() override;
    // The double item reads as the new language's double name, chosen or not as before; the percent reads
    // as the same number.
    void FollowLanguage(const NumberLocale& before) override;

    void eDPercentExit();

private:
    void FillTypeList();
    const ChimneyCodeNamePairs& Pairs();
    TpDiscounts& p_;
    std::function<QString()> firstFlueType_;
    // The double item's caption as the type list holds it (the language's double name at the fill).
    QString listedDouble_;
};

} // namespace fluvora
