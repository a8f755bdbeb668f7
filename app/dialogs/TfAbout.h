#pragma once
// The about box (form fAbout): the program's title and version, the last price refresh of the database, a
// copyright notice and a contact line in Hungarian or English.
#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace fluvora {

class Dataset;
class PictureResources;
struct AppState;

class TfAbout : public QDialog {
    Q_OBJECT
public:
    // FormCreate: the registered picture prnlogo goes into imgLogo.
    explicit TfAbout(const PictureResources& pictures, QWidget* parent = nullptr);

    // Reads the last price refresh on dsCom ("SELECT utolsoarfrissites FROM info"; raises what the
    // dataset raises) and fills the texts for the current language.
    void InitForm(Dataset& dsCom, const AppState& state);
    // The captions of the current language file.
    void FormShow();

    QWidget* pMain;
    QLabel *imgLogo, *lAppName, *lLastPriceRefresh, *lDisclaimer, *lSupport;
    QPushButton* bOK;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string language_;
};

} // namespace fluvora
