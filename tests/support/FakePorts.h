#pragma once
// The other subsystems' side of the browser's ports, recording every call, so browser tests see what
// the browser asked of the quick-offer flow, the chimney editor and the printouts.
#include "common/qt/ChimneyEditorPort.h"
#include "common/qt/QuickOfferPort.h"
#include "common/state/ProgramState.h"
#include "output/PrintPort.h"

#include <string>
#include <vector>

namespace fluvora::test {

class FakePorts : public QuickOfferPort, public ChimneyEditorPort, public PrintPort {
public:
    std::vector<std::string> calls;
    bool partDeletionAllowed = true;
    bool partRowDeleted = true; // what DeletePartRow answers (false: refused, nothing deleted)
    bool partValuesOk = true;
    ProgramState* state = nullptr;

    QuickFiling FileQuickChimney() override {
        calls.push_back("FileQuickChimney");
        return {};
    }
    void BeginReset(QuickReset how) override {
        calls.push_back("Reset " + std::to_string(static_cast<int>(how)));
    }
    QuickTreeSteps FinishReset(QuickReset) override { return {}; }
    // As the flow does, when the rig hands its state in; not recorded (every node choice calls it).
    void LeaveQuickMode() override {
        if (state != nullptr)
            state->QuickMode = false;
    }
    void CustomerSavedOutsideStockOrder() override { calls.push_back("CustomerSavedOutsideStockOrder"); }
    std::optional<OfferRenamed> ReturnToEditorWithSaved(TDataTable kind, std::int32_t id) override {
        calls.push_back("ReturnToEditorWithSaved " + std::to_string(kind) + " " + std::to_string(id));
        return std::nullopt;
    }
    QuickChoice Chosen(TDataTable kind, std::int32_t id) override {
        calls.push_back("Chosen " + std::to_string(kind) + " " + std::to_string(id));
        return {};
    }
    void BackFromGrid() override { calls.push_back("BackFromGrid"); }
    void ShowChooser() override { calls.push_back("ShowChooser"); }

    bool CheckPartDeletion(std::int32_t id) override {
        calls.push_back("CheckPartDeletion " + std::to_string(id));
        return partDeletionAllowed;
    }
    bool DeletePartRow(std::int32_t id, PartListChimney chimney) override {
        calls.push_back("DeletePartRow " + std::to_string(id) + " of " + std::to_string(chimney.ChimneyId) +
                        " in " + std::to_string(chimney.OfferId));
        return partRowDeleted;
    }
    bool CorrectPartsValues() override {
        calls.push_back("CorrectPartsValues");
        return partValuesOk;
    }
    void ResetPriceSummary() override { calls.push_back("ResetPriceSummary"); }
    std::string EditorDesignation() override {
        calls.push_back("EditorDesignation");
        return "QRV14 - 8 m.";
    }
    void PriceSettingsStored(const InfoSettings&) override { calls.push_back("PriceSettingsStored"); }

    void PrintFromGrid(GridPrint which, std::int32_t id) override {
        calls.push_back("PrintFromGrid " + std::to_string(static_cast<int>(which)) + " " +
                        std::to_string(id));
    }
};

} // namespace fluvora::test
