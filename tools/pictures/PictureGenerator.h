#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

namespace fluvora::pictures {

// The chimney models of the choice page, as their pictures are named.
QStringList ChimneyModels();

// Side view of one chimney model: block shell, flue liner(s), cap and the model's name.
QImage DrawChimney(const QString& model);
// A marketing card of one model: colour band, a small chimney and a one-line strength of the model.
QImage DrawMarketingCard(const QString& model);
// The maker's word mark with a chimney sign; wide form for strips, square form for boxes. The tagline
// (none when empty) is in the language of the pictures' folder.
QImage DrawLogo(int width, int height, const QString& tagline);
// The two logos of the printed documents' header, meant at 300 dpi: the word mark for the left cell (48 % of
// the page width, about 86 x 23 mm) and the maker's quality seal for the right cell (31 %, about 56 x 23 mm).
// The texts are the tagline and the seal's promise (three lines) in the documents' language.
QImage DrawLeftDocumentLogo(const QString& tagline);
QImage DrawRightDocumentLogo(const QString& promise);
// A warning sign beside a chimney (first-start warning).
QImage DrawWarningChimney();

// The 48 x 48 pictures of the printing page's buttons: a printer with the sheet it prints.
enum class PrintingIcon { Offer, OfferWithoutDiscount, Partlist, PartlistWithPrices };
QImage DrawPrintingIcon(PrintingIcon icon);

// Writes every picture into `folder`: the registered pictures at its top and the picture files of the
// program's Pics/hu (Hungarian) and Pics/en (English) folders below it. Returns the number of files written,
// -1 on a failed write.
int WriteAll(const QString& folder);

} // namespace fluvora::pictures
