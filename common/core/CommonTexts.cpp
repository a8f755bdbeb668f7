/*
 * Holds the built-in English texts of the "common" unit as a static table of identifier and text
 * pairs, and hands it to the resource registry. Captions are read by identifier through
 * ResStr("common", id). For instance, ChimneyDesignation takes "stxtprintfm" as its metre text,
 * and CommonCaption and TableKindCaption split comma lists such as "scaptablenames" by position.
 * In those lists an item's position is its ordinal, so reordering items changes what each ordinal
 * shows. An item whose caption holds a comma is quoted whole, as one entry of "scapparttypenames"
 * is. Texts with printf-style placeholders (%s, %d, %g, and %% for a literal percent sign) keep
 * them in the order the English text has.
 */
#include "common/core/CommonTexts.h"

namespace fluvora {

namespace {
// Identifiers as the language files address them (lower case); texts are the English built-ins.
constexpr ResourceDef kCommonTexts[] = {
    {"scapaboutlastpricerefresh", "Last Price Refresh: %s"},
    {"scapaddchimneyspart", "Add Chimney's Part"},
    {"scapaddcustomer", "Add Customer"},
    {"scapadddiscount", "Add Discount"},
    {"scapaddoffer", "Add Offer"},
    {"scapaddofferschimney", "Add Offer's Chimney"},
    {"scapaddpalette", "Add Palette"},
    {"scapaddvendor", "Add Vendor"},
    {"scapapptitle", "KAVEN Fluvora"},
    {"scapboolean", "No,Yes"},
    {"scapboundedvalueplaces",
     "the chimney editor,the chimney editor,the pallet editor (then choose the pallet again),the pallet "
     "editor (then choose the pallet again),the chimney's part list (Parts),the chimney's part list (Parts) "
     "for a row changed by hand; a row the Price button made takes the catalogue's price (price settings; "
     "Settings menu) when the chimney is priced again,the chimney editor,the Settings dialog (Settings "
     "menu)"},
    {"scapboundedvalues", "the quantity,the pallets per chimney,the pallet price,the packing price,the part "
                          "quantity,the unit price,the discount,the VAT"},
    {"scapchimneysfields", "Type 1,Size 1,Type 2,Size 2,Aerator"},
    {"scapchimneyspartsfields",
     "Name,Offer's Chimney,Part,Quantity,Unitprice,Nett Total Sum,Flue Number,Manual"},
    {"scapchimneytypenames",
     "QV=Splined Chimney,QRV=RUFWX Aerated Chimney,QD=DUXBO Chimney,QWZ=Kaven WZO Chimney"},
    {"scapchimneytypesfields",
     "Code,Name,Description,Connections,LAS Connections,Uptake Adapter 90°,Uptake Adapter 45°,"
     "Cockle Adapter"},
    {"scapchoose", "Kiválaszt"},
    {"scapconnectionsfields", "Chimney Type,Size,Quantity,Connection Type,Together,Default"},
    {"scapconnectiontypenames",
     "BEK=Connection,BLAS=LAS connection,CS90=Uptake Adapter 90°,CS45=Uptake Adapter 45°,CSK=Cockle Adapter"},
    {"scapcoveritems", "None,Brickset,Faced"},
    {"scapcustomersfields", "Name,Telephone,E-Mail,Postcode,City,Street,Note"},
    {"scapdiscountfields", "Chimney Code,Description,Percent"},
    {"scapdlgcancel", "Cancel"},
    {"scapdlgconfirm", "Confirm"},
    {"scapdlgerror", "Error"},
    {"scapdlginformation", "Information"},
    {"scapdlgno", "&No"},
    {"scapdlgok", "OK"},
    {"scapdlgwarning", "Warning"},
    {"scapdlgyes", "&Yes"},
    {"scapdoublename", "DOUBLE"},
    {"scapduxboventbarsfields", "Size,Quantity"},
    {"scapeditchimneyspart", "Edit Chimney's Part"},
    {"scapeditcustomer", "Edit Customer"},
    {"scapeditdiscounts", "Edit Discounts"},
    {"scapeditoffer", "Edit Offer"},
    {"scapeditofferschimney", "Edit Offer's Chimney"},
    {"scapeditpalette", "Edit Palette"},
    {"scapeditvendor", "Edit Vendor"},
    {"scapexportexcelcaption", "Export to Excel"},
    {"scapexportpricescaption", "Export Prices"},
    {"scapgluekeysfields", "Size,Quantity,Glue Type"},
    {"scapglueneedednames", "H=Hagyományos,M=Nuqdivwxon"},
    {"scapimportpricescaption", "Import Prices"},
    {"scapimportuserdata", "Import User Data"},
    {"scapimportuserdatafromv1xx", "Import User Data from KAVEN Fluvora v1.xx"},
    {"scaplascoveritems", "None,Faced,Brickset"},
    {"scapmaintenancemode", "Maintenance Mode"},
    {"scapmasterfiles", "Master Files"},
    {"scapoffernotesdefault",
     "Prices are net prices in the currency shown, VAT excluded. Delivery is ex works, packed on pallets; "
     "pallets are charged separately. Payment: by bank transfer within 8 days of the invoice date. The offer "
     "is valid for the period shown and subject to availability."},
    {"scapoffers", "Offers"},
    {"scapofferschimneysfields",
     "Name,Offer,Height,Discount,Quantity,Unitprice,Nett Total Sum,Palette / Type,"
     "Palette / Quantity,Palette / Unitprice,Chimney / Aerator,Chimney / Type 1,"
     "Chimney / Size 1,Chimney / Upper Cleaner Door 1,Chimney / Cleaner Door Type 1,"
     "Chimney / 90° Uptake Adapter 1,Chimney / 45° Uptake Adapter 1,Chimney / Cockle Adapter 1,"
     "Chimney / Connections 1,Chimney / LAS Connections 1,Chimney / Uptake With Rubber 1,"
     "Chimney / Type 2,Chimney / Size 2,Chimney / Upper Cleaner Door 2,"
     "Chimney / Cleaner Door Type 2,Chimney / 90° Uptake Adapter 2,"
     "Chimney / 45° Uptake Adapter 2,Chimney / Cockle Adapter 2,Chimney / Connections 2,"
     "Chimney / LAS Connections 2,Chimney / Uptake With Rubber 2,Beton Cover,Moulder Ring,"
     "Rain Protector 1,Rain Protector 2,Stiffening Set"},
    {"scapoffersfields", "Name,Vendor,Customer,Given,Valid,Currency Code,Decimals"},
    {"scapoffervaliddefault", "For 30 days"},
    {"scappalettesfields", "Name,Price,Packing Unitprice,Weight,Currency Code,Decimals,Default"},
    {"scappartkeysfields", "Size Code,Sizes,Chimney Type Code,Part Type Code"},
    {"scappartsfields", "Name,Type Code,Size Code,Original Unitprice (HUF),Unitprice,Weight,Commodity Index,"
                        "Dimensions,Extended Code"},
    {"scapparttypenames",
     "BR=Guide-Tube Glue,CSK=Cockle Adapter,DHT=Insulating Shell,ECQV=Unit Pack,ECQRV=Unit Pack,FS=Chimney "
     "Foot Socket,KFN=Cleaner Door Frame Lintel,KF=Cleaner Door Frame,FL=Cover Plate,FI=Flue "
     "Liner,KL=Condensate Drain,KE=Cleaner Door Element,KK=Cleaner Door Cap,BKU=Light-Weight Concrete "
     "Trunk,KGY=Cleaner Door Ring,TK=Sealing Cord,SB=Spigot Bend,FCC=Uptake Adapter 45°,TAC=Connection "
     "Tube,SZR=Vent Grid,TA=Connection Piece,TP=Sealing Plate,TBG=Duxbo Connection Suit,TFF=Duxbo Flue "
     "Liner,TRK=Duxbo Cleaner Door,TFV=Duxbo Vent Element,EV=Rain Cover,TTK=Duxbo Estuarine "
     "Taper,ZSGY=Moulder Ring,EL=Brace Set,SZ=Aerator Element,ÉK=Corner Reinforcement,KD=Cleaner "
     "Door,TBGS=Duxbo Connection Suit Straight,TBGB=Duxbo Connection Suit Bend,TBGG8=Duxbo Connection Rubber "
     "8,TBGG10=Duxbo Connection Rubber 10,TBGG14=Duxbo Connection Rubber 14,ELG=WZO Actuating "
     "Suit(0.66LM),ETAC=WZO Connection Tube,\"ETA=WZO Complete, Cleaner Door\",EFCC=WZO Uptake Adapter "
     "45°,ESB=WZO Spigot Bend,SBTG=Spigot Bend Sealing,S250=Spark Arrester 250,EKGY=WZO Cleaner Door "
     "Ring,EBGE=WZO Connection Suit Elbow,EBL=WZO Base Plate,TSZR=Duxbo Vent Grid,ETK=WZO Estuarine "
     "Taper,EBGF8=WZO Connection Suit Uptake Rubber,EBGF10=WZO Connection Suit Uptake Rubber 10,EBGF12=WZO "
     "Connection Suit Uptake Rubber 12,EBGF14=WZO Connection Suit Uptake Rubber 14,EBGF16=WZO Connection "
     "Suit Uptake Rubber 16,EBGF18=WZO Connection Suit Uptake Rubber 18,EBGF20=WZO Connection Suit Uptake "
     "Rubber 20,EBGF22=WZO Connection Suit Uptake Rubber 22,EBGL12=WZO Connection Suit LAS Rubber "
     "12,EBGL14=WZO Connection Suit LAS Rubber 14"},
    {"scapparttypesfields", "Code,Name,Order,Size Code,Only Once,Price Required"},
    {"scappassworddlg", "Input Password"},
    {"scappricevalid", "Prices valid from: "},
    {"scapquick", "Quick Offers"},
    {"scapquickofferschimney", "Quick Chimney"},
    {"scapqwzdiameteritems", "By The Designer,By The Customer,KAVEN Referential Data,Sized By KAVEN"},
    {"scaprainprotectortypenames", "EV=Base,EVU=Universal,EVUSZ=Univ. spark protect"},
    {"scaprate", "Rate: "},
    {"scapratevalid", "Valid from: "},
    {"scapreturn", "Return"},
    {"scapsizecodeitems", "No Size,Concrete Size,Search Apart In The Size (Two Flue),Search For The Two "
                          "Sizes Together (Two Flues)"},
    {"scaptablenames", "Customers,Vendors,Palettes,Chimney Types,Chimneys,Connections,Part Types,Parts,Part "
                       "Keys,Glue Keys,Duxbo Ventbars,Offers,Offer's Chimneys,Chimney's Parts,Discounts"},
    {"scaptransportpayitems", "In The Palette,In The Trip"},
    {"scapuptakeadapteritems", "Uptake Adapter 90 Degrees,Uptake Adapter 45 Degrees,Cockle Adapter"},
    {"scapvendorsfields", "Name 1,Name 2,Address,Tel / Fax,E-Mail,Homepage,Offer Validity,Default"},
    {"scapversion", "v3.219"},
    {"scnfchimneyspartsmodified", "There were modifying chimney's parts !\nControll if they are in "
                                  "accordance with the newly genetated ones !"},
    {"scnfchimneyspartsnotmoved", "Modifying chimney's parts are lost !"},
    {"scnfdeletechimneyspart", "Do you really want to delete the chimney's part?"},
    {"scnfdeletecustomer", "Do you really want to delete the customer?"},
    {"scnfdeletediscount", "Do you really want to delete the discount row?"},
    {"scnfdeleteoffer", "There are offer's chimneys linked with the offer you want to delete. They and their "
                        "chimney's parts will also be deleted.\nDo you want to continue?"},
    {"scnfdeleteofferschimney", "There are chimney's parts linked with the offer's chimney you want to "
                                "delete. They will also be deleted.\nDo you want to continue?"},
    {"scnfdeletepalette", "Do you really want to delete the palette?"},
    {"scnfdeletevendor", "Do you really want to delete the vendor?"},
    {"scnffileexists", "\"%s\" already exists.\nDo you want to overwrite it?"},
    {"scnfsavechanges", "Do you want to save changes?"},
    {"scnfuserdataimportoffers", "Do you want to import the former offers?"},
    {"scnfuserdatawillbedeleted",
     "All data in user tables (customers, vendors, palettes, offers, offer's chimneys, chimney's parts) will "
     "be deleted.\nDo you really want to continue?"},
    {"serraboutnegativeqty", "Decrement greater than existing quantity !"},
    {"serramountsoutofrange", "An amount would come to %s, beyond %s, the largest the program computes and "
                              "prints. Lower the quantities of chimneys, pallets or parts, or put the "
                              "chimneys into more than one offer; nothing was changed."},
    {"serrbatchheightnotpositive", "Both heights of the range must be above 0 m."},
    {"serrcalculatoranswerunreadable",
     "The calculator's answer could not be read, so nothing was changed. (%s)"},
    {"serrcalculatoranswerunusable",
     "The calculator's answer could not be used: the part \"%s\" has a negative quantity or a price that is "
     "not a number. Nothing was changed."},
    {"serrchimneytoohigh", "Maximum allowed chimney height is 30 m!"},
    {"serrchimneypricingmissing", "Pricing and saving chimneys is not available in this version."},
    {"serrchineybatch", "%d chimneys generating unsuccesfull !"},
    {"serrdailyratechangedmeanwhile",
     "Another user changed the daily rate to %s meanwhile, so no unit price was converted and the rate %s "
     "was not stored. Open the Settings dialog (Settings menu) to set the rate again."},
    {"serrdailyratedecimals",
     "The unit prices cannot be converted with the new daily rate: the price settings hold %d decimals, and "
     "a "
     "unit price keeps 0 to %d. Set the decimals in the price settings (Settings menu, Price Settings), then "
     "change the rate again. No price was changed and the rate was not stored."},
    {"serrdailyrateoutofrange",
     "The unit prices cannot be converted with the daily rate %s: a rate must be above 0 and at most %d. Set "
     "the rate on the Preferences tab of the Settings dialog (Settings menu). No price was changed and the "
     "rate was not stored."},
    {"serrdailyrateprices",
     "The unit prices cannot be converted with the daily rate %s: a unit price would come to more than %s, "
     "the largest a unit price takes. No price was changed and the rate was not stored."},
    {"serrdatabaseerror", "Database error!\r\n(SQL=\"%s\")\r\n(Error=\"%s\")"},
    {"serrdbbusy", "The database file is in use by another program; try again later. (%s)"},
    {"serrdbcorrupt", "Database file is corrupt. (%s)"},
    {"serrcannotopenfile", "The file \"%s\" cannot be opened: the system has no program for it."},
    {"serrdbnotfound", "Database file not found. (%s)"},
    {"serrdbreadonly", "The database file or its folder cannot be written; the program needs both. (%s)"},
    {"serrdbupdate", "Database update error.\r\n(SQL=\"%s\")\r\n(Error=\"%s\")"},
    {"serrfieldempty", "Field \"%s\" has to be filled."},
    {"serrfileiscorrupt", "\"%s\" is corrupt."},
    {"serrfilenotexists", "\"%s\" not exists."},
    {"serrfirstinitfailed", "Initial Country settings failed!"},
    {"serrimportcolumnmissing", "\"%s\" cannot be imported: its table %s has no column %s."},
    {"serrimportkeyoutofrange", "\"%s\" cannot be imported: its table %s holds the key %s (column %s), which "
                                "is not a key this program can keep (1 to 2147483647). Nothing has changed."},
    {"serrimportnotinteger", "In the table %s the column %s holds \"%s\", which is not a whole number."},
    {"serrimportnotnumber", "In the table %s the column %s holds \"%s\", which is not a number."},
    {"serrimportownfile", "\"%s\" is the program's own database. Choose another file to import from."},
    {"serrimportreferenceoutofrange",
     "\"%s\" cannot be imported: its table %s holds the reference %s (column %s), which is not a reference "
     "this program can keep (-1 or 0 for none, else 1 to 2147483647). Nothing has changed."},
    {"serrimportrefused", "\"%s\" cannot be imported: this database refuses its data. Nothing has changed."},
    {"serrimporttablemissing", "\"%s\" cannot be imported: it has no table %s."},
    {"serrimproperdatabase", "Program needs database version above 2 !"},
    {"serrinfomainapsetting", "Freshing INFO.MAINAP unsuccesful!"},
    {"serrinsufficientrights", "Insufficient file handling rights! (\"%s\")"},
    {"serrinvalidnewpassword", "The new password is invalid."},
    {"serrinvalidpassword", "Invalid password."},
    {"serrinvalidsettingvalue", "Invalid value in the field \"%s\": \"%s\"."},
    {"serrmarginstoolarge",
     "The print margins (left %d, top %d, right %d, bottom %d mm) are too large: they leave no printable "
     "area on the paper. Make them smaller on the Printing tab of the Settings dialog (Settings menu), or "
     "for one printout with Page Setup in the preview."},
    {"serrminheight", "Current settings need a minimal chimney height of %g."},
    {"serrnokeyleft", "Every key of the table %s has been given: no new record can be saved in it. Nothing "
                      "was saved."},
    {"serrnokeysequence",
     "The database has no KEY_SEQUENCE table, so no new record can be saved. Start the "
     "program again on this database file: its start adds the table. Nothing was saved."},
    {"serrnullquantity", "Field \"%s\" must be greater than 0."},
    {"serrnotpricefile", "\"%s\" is not a price file (it has no [Prices] section). No price was changed."},
    {"serrofferspricesettings",
     "The current price settings (currency code, decimals) differ from the price settings of the offer. "
     "Create a new offer if you want to use the current price settings!"},
    {"serrpasswordmismatch", "The passwords don't match."},
    {"serrpriceexportpartname",
     "No price was exported: the name of the part \"%s\" holds \"=\" or a line break, or starts with \";\", "
     "and a line of a price file cannot carry such a name. No file was written."},
    {"serrpriceimportoutofrange",
     "No price was imported from \"%s\": with the exchange rate and profit of the price settings the unit "
     "price of \"%s\" would be %s, beyond %s, the largest a unit price takes. Nothing was changed."},
    {"serrpricesettingschanged",
     "The price settings (currency, decimals, exchange rate) were changed meanwhile by another user; the "
     "program now works with them. Nothing was saved: price the chimney again with the Price button."},
    {"serrpricefilenoparts", "\"%s\" names no part of the catalogue. No price was changed."},
    {"serrpriceratenotpositive",
     "The exchange rate of the price settings is not above 0. Set the rate in the price settings first; no "
     "price was changed."},
    {"serrpricenotusable", "The new unit price of \"%s\" would be beyond %s, the largest a unit price takes, "
                           "with this exchange rate and profit. Nothing was stored."},
    {"serrpricerateoutofrange",
     "The exchange rate of the price settings is above %s, more than any currency needs. Set the rate in the "
     "price settings (Settings menu) first; no price was changed."},
    {"serrpricesettingsdecimals",
     "The price settings hold %d decimals, but prices carry 0 to %d. Set the decimals in the price settings "
     "(Settings menu) first; nothing was changed."},
    {"serrpricesettingsprofit",
     "The price settings hold a profit of %s %%, but a profit goes up to %d %%. Set the profit in the price "
     "settings (Settings menu) first; no price was changed."},
    {"serrprintvalueoutofrange", "The chimney \"%s\" holds the value \"%s\" of %s, beyond %s, the largest "
                                 "the program takes. Correct it in %s; nothing was printed."},
    {"serrsettingchangedmeanwhile", "Another user changed \"%s\" to \"%s\" meanwhile, so nothing was stored. "
                                    "The dialog now shows the stored values where you changed nothing; press "
                                    "OK again to store your values, or Cancel to keep the stored ones."},
    {"serrstoredvalueoutofrange", "The value \"%s\" of %s is beyond %s, the largest the program takes. "
                                  "Correct it in %s; nothing was changed."},
    {"serrvalueoutofrange", "Invalid value in the field \"%s\": \"%s\". It must be from %d to %d."},
    {"serrworksheetnoparts", "The chimney has no part rows to export. Price it with the Price button first; "
                             "nothing was exported."},
    {"serrworksheettoolarge", "The part list does not fit on a worksheet, which holds at most %d rows and "
                              "%d columns. Nothing was exported."},
    {"serrzerocurrencyrate",
     "The exchange rate of the offer and of the price settings is 0, so the part prices "
     "cannot be converted. Set an exchange rate in the price settings!"},
    {"serrzeroquantity", "Field \"%s\" must not be 0: a hand-edited row adds pieces, or takes them away when "
                         "negative."},
    {"sfnexcelexport", "ExcelExport.xls"},
    {"sinfexportingexcelsuccessful", "Exporting chimney parts to \"%s\" successfully completed."},
    {"sinfworksheetreplacedcharacters", "Characters the worksheet's code page lacks, written as \"?\": %d."},
    {"sinfexportingpricessuccessful", "Exporting prices to \"%s\" successfully completed."},
    {"sinfimportedpricecounts", "Parts of the catalogue: %d, found in the file: %d, set to price 0: %d."},
    {"sinfimportingpricessuccessful", "Importing prices from \"%s\" successfully completed."},
    {"sinfimportinguserdatasuccessful", "Importing user data from \"%s\" successfully completed."},
    {"sinfpricesettingstaken",
     "The price settings (currency, decimals, exchange rate) were changed meanwhile by another user; the "
     "program now works with them."},
    {"sokchineybatch", "All chimneys (%d) generating successfully completed. !"},
    {"spichorizontallogo", "Pics\\hu\\HorizontalLogo.png"},
    {"spickavenwidelogo", "Pics\\hu\\KavenWideLogo.png"},
    {"spicleftlogo", "Pics\\hu\\LSLogo.png"},
    {"spicrightlogo", "Pics\\hu\\RSLogo.png"},
    {"srefhelpfile_miapplicationtechnicqd", ""},
    {"srefhelpfile_miapplicationtechnicqvqrv", ""},
    {"srefhelpfile_miapplicationtechnicqwz", ""},
    {"srefhelpfile_michimneysystemspricelist", ""},
    {"srefhelpfile_michoiceofthechimney", ""},
    {"srefhelpfile_miqdchimneysystem", ""},
    {"srefhelpfile_miqrvchimneysystem", ""},
    {"srefhelpfile_miqvchimneysystem", ""},
    {"srefhelpfile_miqwzchimneysystem", ""},
    {"srefhelpfile_miuserguide", ""},
    {"stxtcockleadapter", "%d Cockle Adapter"},
    {"stxtoffernotes", "Original offer"},
    {"stxtoffernoteschanged", "Offer changed: "},
    {"stxtpassworddlg", "Password:"},
    {"stxtprintaeratorflue", "Aeratorflue"},
    {"stxtprintbraceset", "Brace Set"},
    {"stxtprintbricksetcover", "Brickset Cover"},
    {"stxtprintchimneydimensions", "Size: %s cm"},
    {"stxtprintchimneyheight", "Chimney Height:"},
    {"stxtprintchimneyoutersize", "Size:"},
    {"stxtprintchimneyssumtotal", "Chimneys Sum-Total"},
    {"stxtprintchimneysweepmaster", "Recommended by the Guild of Master Chimney Sweeps"},
    {"stxtprintchimneytype", "Chimney Type:"},
    {"stxtprintchimneyweight", "Sum weight:"},
    {"stxtprintchimneyweightperpcs", "Weight: %s kg/pcs"},
    {"stxtprintchineyset", "Chimney set"},
    {"stxtprintclient", "Client"},
    {"stxtprintcm", "cm"},
    {"stxtprintcode", "Code"},
    {"stxtprintcommodity", "Commodity"},
    {"stxtprintconnections", "%d Connection(s)"},
    {"stxtprintcustomeraddress", "Address:"},
    {"stxtprintcustomeremail", "E-Mail:"},
    {"stxtprintcustomername", "Name Of Customer:"},
    {"stxtprintcustomernote", "Note:"},
    {"stxtprintcustomertelephone", "Telephone:"},
    {"stxtprintdiscount", "Discount"},
    {"stxtprintdiscountunitprice", "Disc.U.price"},
    {"stxtprintenterprisesites", "Plant Budapest  ¤  Plant Szeged  ¤  Plant Győr"},
    {"stxtprintestuarinetaper", "Estuarine Taper"},
    {"stxtprintfacedcover", "Faced Cover"},
    {"sqtlocale", "en"},
    {"stxtprintfm", "m."},
    {"stxtprintfooter", ""},
    {"stxtprintgrosssaleprice", "Gross Sale Price"},
    {"stxtprintlasconnections", "%d LAS Connection(s)"},
    {"stxtprintlistpricetotal", "List Price Total"},
    {"stxtprintlm", "lm"},
    {"stxtprintmoulderring", "Moulder Ring"},
    {"stxtprintname", "Name"},
    {"stxtprintnettsaleprice", "Nett Sale Price"},
    {"stxtprintnotes", "Notes:"},
    {"stxtprintoffergiven", "Given:"},
    {"stxtprintoffername", "Name Of Offer:"},
    {"stxtprintoffervalid", "Valid:"},
    {"stxtprintorder", "I order the products above:"},
    {"stxtprintorderedchimneyquantity", "Ordered [pcs]"},
    {"stxtprintorderlisttitle", "OFFER"},
    {"stxtprintowing", "Owing"},
    {"stxtprintpackingcharges", "Packing Charges"},
    {"stxtprintpackingchargessumtotal", "General packing charges Sum"},
    {"stxtprintpackingitemnr", "Item.Nr."},
    {"stxtprintpalette", "Palette: %s"},
    {"stxtprintpalettecharge", "Palette"},
    {"stxtprintpalettessumtotal", "Palettes Sum-Total"},
    {"stxtprintpartlisttitle", "PARTS LIST"},
    {"stxtprintpcs", "pcs"},
    {"stxtprintpressureuppercleanerdoor", "Pressure Cleaner Door"},
    {"stxtprintproduct", "Product"},
    {"stxtprintquantity", "Quantity"},
    {"stxtprintquantityperchimney", "pcs/Chimney"},
    {"stxtprintsumquantity", "Sum pcs"},
    {"stxtprintsumtotal", "Sum-Total"},
    {"stxtprinttbgconnections", "%d LAS Connection(s)"},
    {"stxtprinttotalwithdiscount", "Total With Discount"},
    {"stxtprintunitprice", "Unitprice"},
    {"stxtprintuppercleanerdoor", "Cleaner Door"},
    {"stxtprintvalue", "Value"},
    {"stxtprintvat", "VAT %g %%"},
    {"stxtprintweightunit", "kg"},
    {"stxtuptakeadapter45degrees", "%d Uptake Adapter 45°"},
    {"stxtuptakeadapter90degrees", "%d Uptake Adapter 90°"},
    {"swrncannotdeletecustomer", "Cannot delete the customer because there are offers linked with it."},
    {"swrncannotdeletepalette",
     "Cannot delete the palette because there are offer's chimneys linked with it."},
    {"swrncannotdeletevendor", "Cannot delete the vendor because there are offers linked with it."},
    {"swrnchimneynumbervalue", "The chimney number must be between 0 and 2!"},
    {"swrnchoosevendorfirst", "Choose the vendor of the offer first!"},
    {"swrncopynumbernotclaimed",
     "This copy of the program could not register itself on the database file %s (%s), so it cannot tell "
     "which other copies are still working on it. It keeps the chimney it prices apart from theirs, and "
     "leaves what other copies left behind in the file. If this message comes at every start, ask whoever "
     "looks after the shared folder whether its file system allows file locks."},
    {"swrndeletedchimneyspart", "The chimney's part was deleted by another user in the meantime, so nothing "
                                "was saved. What you entered is still in the editor."},
    {"swrndeletedcustomer", "The customer was deleted by another user in the meantime, so nothing was saved. "
                            "What you entered is still in the editor."},
    {"swrndeleteddiscount", "The discount row was deleted by another user in the meantime, so nothing was "
                            "saved. What you entered is still in the editor."},
    {"swrndeletedoffer", "The offer was deleted by another user in the meantime, so nothing was saved. What "
                         "you entered is still in the editor."},
    {"swrndeletedofferschimney", "The offer's chimney was deleted by another user in the meantime, so "
                                 "nothing was saved. What you entered is still in the editor."},
    {"swrndeletedpalette", "The palette was deleted by another user in the meantime, so nothing was saved. "
                           "What you entered is still in the editor."},
    {"swrndeletedrecord", "The record was deleted by another user in the meantime, so nothing was saved. "
                          "What you entered is still in the editor."},
    {"swrndeletedvendor", "The vendor was deleted by another user in the meantime, so nothing was saved. "
                          "What you entered is still in the editor."},
    {"swrngonechimneyspart",
     "The chimney's part was deleted by another user in the meantime. The list has been read again."},
    {"swrngonecustomer",
     "The customer was deleted by another user in the meantime. The list has been read again."},
    {"swrngonediscount",
     "The discount row was deleted by another user in the meantime. The list has been read again."},
    {"swrngoneoffer", "The offer was deleted by another user in the meantime. The list has been read again."},
    {"swrngoneofferschimney",
     "The offer's chimney was deleted by another user in the meantime. The list has been read again."},
    {"swrngonepalette",
     "The palette was deleted by another user in the meantime. The list has been read again."},
    {"swrngonerecord",
     "The record was deleted by another user in the meantime. The list has been read again."},
    {"swrngonevendor",
     "The vendor was deleted by another user in the meantime. The list has been read again."},
    {"swrnmoulderringchecked", "Moulder ring is checked.\nAre you sure that it is required for the chimney?"},
    {"swrnnamekeepsdesignation",
     "The chimney's name has no room for its designation \"%s\", so it was left as it is and may still "
     "name an earlier type, size or height.\nShorten the name and press Price again."},
    {"swrnnewprices",
     "The new settings change the unit prices of every part.\nDo you want to recalculate the prices now?"},
    {"swrnofferscustomerchanged", "The Customer of Offer changed !"},
    {"swrnparttypenotselected", "Chimney part type name not selected yet !"},
    {"swrnpriceschanged",
     "The prices were changed meanwhile by another user, so the chimney was not saved. Its new price is "
     "shown now; press OK again to save it at this price."},
    {"swrnrecordchanged",
     "Someone else changed this record after you opened it, so your changes were not saved. Cancel the "
     "editor and open the record again to see the changes; what you typed is still in the fields."},
    {"swrntoomuchadapter", "Összesen legfeljebb 2 db csatlakozó adható meg!"},
    {"swrnvariblenewprices",
     "The daily rate has changed.\nDo you want to convert every unit price with the new rate now?"},
};
} // namespace

// The span refers to the static array itself, so it stays valid for the whole run of the program
// and nothing is copied.
std::span<const ResourceDef> CommonTextDefs() {
    return kCommonTexts;
}

// Registers the table under the unit name "common", which is the unit every ResStr("common", ...)
// lookup in the other files asks for. Those lookups can only find these texts after this call has
// been made.
void RegisterCommonTexts(ResourceStrings& registry) {
    registry.addUnit("common", kCommonTexts);
}

} // namespace fluvora
