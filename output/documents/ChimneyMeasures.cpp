#include "output/documents/ChimneyMeasures.h"

#include "common/core/Format.h"
#include "common/core/TextCut.h"
#include "common/core/TextSearch.h"
#include "common/db/Datasets.h"

namespace fluvora {

double GetChimneyTotalWeight(Datasets& ds, std::int32_t chimneyId) {
    Dataset& q = ds.dsWrk2;
    DatasetCloser closer(q);
    q.SetSQL(FormatSQL("SELECT coalesce(round(sum(k.mennyiseg * a.suly),0),0) as osszsuly FROM "
                       "v_kemenyalkatreszei k, alkatreszek a WHERE k.ajanlatkemenyeazon=%d and "
                       "k.alkatreszazon=a.azon",
                       {chimneyId}));
    q.Open();
    return q.FieldByName("osszsuly").AsFloat();
}

std::string GetChimneyDimensions(Datasets& ds, std::int32_t chimneyId) {
    Dataset& q = ds.dsWrk2;
    DatasetCloser closer(q);
    q.SetSQL(FormatSQL("SELECT dimenziok FROM alkatreszek ak, v_kemenyalkatreszei vk WHERE ak.azon = "
                       "vk.alkatreszazon and vk.AJANLATKEMENYEAZON = %d and ak.alkatresztipuskod='BKU'",
                       {chimneyId}));
    q.Open();
    return q.FieldByName("dimenziok").AsText();
}

std::string PrintedOuterSize(std::string_view dimensions) {
    constexpr std::string_view kDepth = " x 33";
    const std::size_t at = PosText(kDepth, dimensions);
    if (at == 0)
        return std::string(dimensions);
    return DeleteRange(dimensions, static_cast<std::ptrdiff_t>(at),
                       static_cast<std::ptrdiff_t>(kDepth.size()));
}

} // namespace fluvora
