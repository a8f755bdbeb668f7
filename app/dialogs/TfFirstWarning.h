#pragma once
// The first-start warning (form fFirstWarning): the maker's logo, a warning about the prices and the data
// entered, and a box to stop it appearing again. Part of the program, though nothing opens it.
#include "common/core/NumberLocale.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace fluvora {

class Dataset;
class UiServices;
struct AppState;

class TfFirstWarning : public QDialog {
    Q_OBJECT
public:
    // FormCreate: imgLogo from the picture file named by common.spichorizontallogo. The box's changes are
    // written on dsWrk3.
    TfFirstWarning(Dataset& dsWrk3, UiServices& ui, const AppState& state, QWidget* parent = nullptr);

    void InitForm() {}
    // The captions of the current language file.
    void FormShow();
    // Writes INITIALWARNING: 'F' when ticked (no more warnings), 'T' otherwise, in one transaction.
    void cbNoMoreChange(bool checked);

    QLabel *imgLogo, *lWarningText;
    QCheckBox* cbNoMore;
    QPushButton* bOK;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dataset& dsWrk3_;
    UiServices& ui_;
    std::string language_;
    NumberLocale locale_;
};

} // namespace fluvora
