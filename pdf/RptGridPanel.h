#pragma once
#include "pdf/RptReport.h"

#include <functional>
#include <memory>

namespace fluvora::pdf {

enum class TPrintDirection { pdHorz, pdVert };

class TRptGridPanel;

using TRptPrintChildPanelEvent =
    std::function<void(TRptGridPanel& sender, TRptCanvas& canvas, int col, int row, const TRptBounds& rect)>;

// The grid panel's inner panel: one cell large, printed once per cell.
class TRptChildPanel final : public TRptPanel {
public:
    explicit TRptChildPanel(std::string name) : TRptPanel(std::move(name)) {}
    std::string ClassName() const override { return "TRptChildPanel"; }
};

// Repeats its inner panel over ColCount x RowCount cells.
class TRptGridPanel final : public TRptPanel {
public:
    explicit TRptGridPanel(std::string name = "RptGridPanel");
    ~TRptGridPanel() override;
    std::string ClassName() const override { return "TRptGridPanel"; }

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // At least 1, and the panel's width (height) divided by it at least 10; else "invalid colcount"
    // ("invalid rowcount").
    void SetColCount(int value);
    void SetRowCount(int value);
    void SetBounds(int left, int top, int width, int height) override;
    TRptPanel* ChildHost() override { return inner_.get(); }
    TRptChildPanel& InnerPanel() { return *inner_; }
    void Print(TRptCanvas& canvas, const TRptBounds& rect) override;

    TPrintDirection PrintDirection = TPrintDirection::pdHorz;
    TRptPrintPanelEvent BeforePrint;
    TRptPrintPanelEvent AfterPrint;
    TRptPrintChildPanelEvent BeforePrintChild;
    TRptPrintChildPanelEvent AfterPrintChild;

private:
    void SizeInnerPanel();
    int colCount_ = 1, rowCount_ = 1;
    std::unique_ptr<TRptChildPanel> inner_;
};

} // namespace fluvora::pdf
