/*
 * Supplies what the main window is built from: menu, toolbar, shortcuts, icon and strings,
 * gathered in one structure that CTavon_1_1App hands to its document template. The command ids tie
 * the parts together, so a menu item, a button and a shortcut with the same id run the same
 * command. The toolbar picture is painted from the character table above its function, and its
 * images must stay in the order of the toolbar's command list.
 */
#include "MainFrameResources.h"

#include "Resource.h"

#include "framework/FrameworkIds.h"


namespace {

// Pixel art of the toolbar bitmap, one character per pixel: R red, G green, B blue and
// . light grey (the button face).
constexpr const char* kToolbarPixels[15] = {
    // Licz           Zatrzymaj       Wynik
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG................",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG................",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG.BB.........BB..",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG.BB.........BB..",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG.BB.........BB..",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG.BB.........BB..",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG..BB.......BB...",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG..BB..BB...BB...",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG..BB..BB...BB...",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG..BB.BBBB..BB...",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG...BBB..BBBB....",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG...BBB..BBB.....",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG...BB....BB.....",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG................",
    "RRRRRRRRRRRRRRRRGGGGGGGGGGGGGGGG................",
};

}  // namespace

QImage ToolbarBitmap()
{
    // Three button images of 16 by 15 pixels side by side. The size repeats that of the character
    // table, so a new button needs 16 more characters in each row and a wider loop; a row that is
    // too short would be read past its end.
    QImage bitmap(48, 15, QImage::Format_RGB32);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Grey is set first, so a '.' and any other character without a case give the button
            // face. In the third row, for example, x 32 stays grey and x 33 turns blue.
            QRgb color = qRgb(192, 192, 192);
            switch (kToolbarPixels[y][x]) {
            case 'R': color = qRgb(255, 0, 0); break;
            case 'G': color = qRgb(0, 255, 0); break;
            case 'B': color = qRgb(0, 0, 255); break;
            default: break;
            }
            bitmap.setPixel(x, y, color);
        }
    }
    return bitmap;
}

QString ApplicationName()
{
    // Also used as the name passed to CWinApp and as the IDS_APP_NAME string. main() sets the same
    // text on QApplication with a literal of its own, so a change here has to be made there too.
    return QStringLiteral("Tavon_1_1");
}

FrameResources MainFrameResources()
{
    FrameResources resources;
    // The original menu with the teaching items added: none of the original items moved, and
    // each menu keeps its last item ("Zakoncz", "Czestotliwosc odswiezania", "Wynik").
    resources.menu = {
        MenuEntry::Popup("&Plik",
                         {MenuEntry::Popup("Przykladowy potencjal",
                                           {MenuEntry::Item("Oscylator", ID_PLIK_OSCYLATOR),
                                            MenuEntry::Item("Bariera potencjalu", ID_PLIK_BARIERA)}),
                          MenuEntry::Item("Dowolny potencjal", ID_PLIK_DOWOLNY),
                          MenuEntry::Separator(),
                          MenuEntry::Item("Otworz...", ID_PLIK_OTWORZ),
                          MenuEntry::Item("Zapisz obraz...", ID_PLIK_ZAPISZ_OBRAZ),
                          MenuEntry::Separator(),
                          MenuEntry::Item("Zakoncz", ID_APP_EXIT)}),
        MenuEntry::Popup("&Widok", {MenuEntry::Item("&Toolbar", ID_VIEW_TOOLBAR),
                                    MenuEntry::Item("Pasek stanu", ID_VIEW_STATUS_BAR),
                                    MenuEntry::Separator(),
                                    MenuEntry::Item("Czestotliwosc odswiezania",
                                                    ID_WIDOK_ODSWIEZANIE)}),
        MenuEntry::Popup("&Opcje", {MenuEntry::Item("Licz", ID_OPCJE_LICZ),
                                    MenuEntry::Item("Zatrzymaj", ID_OPCJE_ZATRZYMAJ),
                                    MenuEntry::Item("Krok", ID_OPCJE_KROK),
                                    MenuEntry::Separator(),
                                    MenuEntry::Item("Tempo...", ID_OPCJE_TEMPO),
                                    MenuEntry::Item("Paczka falowa...", ID_OPCJE_PACZKA),
                                    MenuEntry::Item("Pochlaniajace brzegi", ID_OPCJE_POCHLANIANIE),
                                    MenuEntry::Separator(),
                                    MenuEntry::Item("Wynik", ID_OPCJE_WYNIK)}),
    };
    // The 0 is no command and uses up no image: "Licz" takes pixels 0 to 15, "Zatrzymaj" 16 to 31
    // and "Wynik" 32 to 47.
    resources.toolbar = {QSize(16, 15), ToolbarBitmap(),
                         {ID_OPCJE_LICZ, ID_OPCJE_ZATRZYMAJ, 0, ID_OPCJE_WYNIK}};
    // Several commands have two keys, such as Ctrl+Z and Alt+Backspace for undo. Ctrl+O sends
    // ID_FILE_OPEN, which is a different command from the menu's "Otworz..." with ID_PLIK_OTWORZ.
    // Ctrl+K runs the same command as the "Krok" item.
    resources.accelerators = {
        {QKeySequence("Ctrl+N"), ID_FILE_NEW},        {QKeySequence("Ctrl+O"), ID_FILE_OPEN},
        {QKeySequence("Ctrl+S"), ID_FILE_SAVE},       {QKeySequence("Ctrl+Z"), ID_EDIT_UNDO},
        {QKeySequence("Alt+Backspace"), ID_EDIT_UNDO}, {QKeySequence("Ctrl+X"), ID_EDIT_CUT},
        {QKeySequence("Shift+Del"), ID_EDIT_CUT},     {QKeySequence("Ctrl+C"), ID_EDIT_COPY},
        {QKeySequence("Ctrl+Ins"), ID_EDIT_COPY},     {QKeySequence("Ctrl+V"), ID_EDIT_PASTE},
        {QKeySequence("Shift+Ins"), ID_EDIT_PASTE},   {QKeySequence("F6"), ID_NEXT_PANE},
        {QKeySequence("Shift+F6"), ID_PREV_PANE},     {QKeySequence("Ctrl+K"), ID_OPCJE_KROK},
    };
    resources.icon = QIcon(QStringLiteral(":/icons/tavon.svg"));
    // Fields separated by newlines and told apart by position. Six newlines make seven fields, the
    // last four of them empty, so the trailing newlines are part of the format.
    resources.documentString =
        "Ewolucja w czasie jedno wymiarowej paczki Gaussowskiej\nTavon 1.1\nTavon_\n\n\n\n";
    // In the MFC form the text before the newline is the status bar prompt and the text after it
    // the tooltip, so these buttons have a tooltip only.
    resources.strings = {
        {IDS_APP_NAME, ApplicationName()},
        {ID_OPCJE_LICZ, "\nLicz"},
        {ID_OPCJE_ZATRZYMAJ, "\nZatrzymaj"},
        {ID_OPCJE_WYNIK, "\nWynik"},
    };
    return resources;
}
