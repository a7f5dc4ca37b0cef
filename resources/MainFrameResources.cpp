// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrameResources.h"

#include "PresetCommands.h"
#include "SpeedCommands.h"
#include "TeachingPartCommands.h"
#include "Resource.h"

#include "framework/FrameworkIds.h"

#include "TavonVersion.h"

#include <QCoreApplication>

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

// The context of the menu's and the toolbar's texts for the translation.
struct MainFrame
{
    // Gives the struct a static tr() without making it a QObject. The argument is the context
    // under which the translations are looked up, so renaming it would leave every text below in
    // its source language until the catalogues follow.
    Q_DECLARE_TR_FUNCTIONS(MainFrame)
};

}  // namespace

// Turns the characters above into three pictures side by side, each 16 pixels wide and 15 high, in
// the order red block, green block, blue W.
QImage ToolbarBitmap()
{
    // The size must agree with the array: 15 strings of 48 characters, which the loops index
    // without a check. QImage leaves its pixels uninitialised, so the loops have to set every one.
    QImage bitmap(48, 15, QImage::Format_RGB32);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Grey is the starting value, so the dot, and any character other than R, G and B,
            // comes out as the button face.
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
    // Not passed through tr(), so the name is the same in every language.
    return QStringLiteral("Tavon_1_1");
}

// Builds everything afresh on each call. The texts are translated at that moment, so the
// translation must be installed beforehand, and a later change of language reaches these texts
// only through another call.
FrameResources MainFrameResources()
{
    FrameResources resources;
    // The original menu with the teaching items added: none of the original items moved, and
    // each menu keeps its last item ("Zakoncz", "Czestotliwosc odswiezania", "Wynik").
    std::vector<MenuEntry> presets;
    // The submenu follows the order of PresetCommands(), so a preset added there appears here
    // without further change, provided its command is handled.
    for (const PresetCommand& preset : PresetCommands())
        presets.push_back(MenuEntry::Item(preset.menuText, preset.command));
    std::vector<MenuEntry> view = {
        MenuEntry::Item("&Toolbar", ID_VIEW_TOOLBAR),  // English in both languages
        MenuEntry::Item(MainFrame::tr("Pasek stanu"), ID_VIEW_STATUS_BAR),
        MenuEntry::Item(MainFrame::tr("Pasek lekcji"), ID_WIDOK_PASEK_LEKCJI),
        MenuEntry::Item(MainFrame::tr("Panel lekcji"), ID_WIDOK_SUWAKI),
        MenuEntry::Item(MainFrame::tr("Widok lekcyjny"), ID_WIDOK_LEKCYJNY)};
    // The parts go in directly after "Widok lekcyjny", before the separator. The remaining items
    // are appended only afterwards, which is what keeps the refresh rate last however many parts
    // there are.
    for (const TeachingPartCommand& part : TeachingPartCommands())
        view.push_back(MenuEntry::Item(part.menuText, part.command));
    view.push_back(MenuEntry::Separator());
    view.push_back(MenuEntry::Item(MainFrame::tr("Jednostki..."), ID_WIDOK_JEDNOSTKI));
    view.push_back(
        MenuEntry::Item(MainFrame::tr("Czestotliwosc odswiezania"), ID_WIDOK_ODSWIEZANIE));
    // The ready-made lessons and the recent ones: their items take their texts when the menu
    // opens, and those beyond the lists stay hidden.
    std::vector<MenuEntry> lessons;
    // The number of places is fixed here, and each place has its own command id computed from its
    // index. Code that fills in the texts must therefore count from 0 in the same way.
    for (int i = 0; i < kShippedLessonItems; ++i)
        lessons.push_back(MenuEntry::Item(QString(), ShippedLessonCommandId(i)));
    lessons.push_back(MenuEntry::Separator());
    for (int i = 0; i < kRecentLessonItems; ++i)
        lessons.push_back(MenuEntry::Item(QString(), RecentLessonCommandId(i)));
    std::vector<MenuEntry> speeds;
    for (const SpeedCommand& speed : SpeedCommands())
        speeds.push_back(MenuEntry::Item(speed.menuText, speed.command));
    // The lists built above are put into the tree here, so they have to be complete by this point.
    // An ampersand marks the letter that opens a menu from the keyboard, and a translation needs
    // one of its own.
    resources.menu = {
        MenuEntry::Popup(
            MainFrame::tr("&Plik"),
            {MenuEntry::Popup(MainFrame::tr("Przykladowy potencjal"), presets),
             MenuEntry::Item(MainFrame::tr("Dowolny potencjal"), ID_PLIK_DOWOLNY),
             MenuEntry::Separator(),
             MenuEntry::Item(MainFrame::tr("Otworz..."), ID_PLIK_OTWORZ),
             MenuEntry::Item(MainFrame::tr("Zapisz obraz..."), ID_PLIK_ZAPISZ_OBRAZ),
             MenuEntry::Item(MainFrame::tr("Nagraj film..."), ID_PLIK_NAGRAJ_FILM),
             MenuEntry::Separator(),
             MenuEntry::Popup(MainFrame::tr("&Lekcje"), lessons),
             MenuEntry::Item(MainFrame::tr("Otworz lekcje..."), ID_PLIK_OTWORZ_LEKCJE),
             MenuEntry::Item(MainFrame::tr("Zapisz lekcje..."), ID_PLIK_ZAPISZ_LEKCJE),
             MenuEntry::Separator(),
             MenuEntry::Item(MainFrame::tr("Zakoncz"), ID_APP_EXIT)}),
        MenuEntry::Popup(MainFrame::tr("&Widok"), view),
        MenuEntry::Popup(
            MainFrame::tr("&Opcje"),
            {MenuEntry::Item(MainFrame::tr("Licz"), ID_OPCJE_LICZ),
             MenuEntry::Item(MainFrame::tr("Zatrzymaj"), ID_OPCJE_ZATRZYMAJ),
             MenuEntry::Item(MainFrame::tr("Krok"), ID_OPCJE_KROK),
             MenuEntry::Item(MainFrame::tr("Od nowa"), ID_OPCJE_OD_NOWA),
             MenuEntry::Separator(),
             MenuEntry::Item(MainFrame::tr("Tempo..."), ID_OPCJE_TEMPO),
             MenuEntry::Popup(MainFrame::tr("Szybkosc"), speeds),
             MenuEntry::Item(MainFrame::tr("Paczka falowa..."), ID_OPCJE_PACZKA),
             MenuEntry::Item(MainFrame::tr("Stan poczatkowy..."), ID_OPCJE_STAN),
             MenuEntry::Item(MainFrame::tr("Metoda obliczen..."), ID_OPCJE_METODA),
             MenuEntry::Item(MainFrame::tr("Pochlaniajace brzegi"), ID_OPCJE_POCHLANIANIE),
             MenuEntry::Item(MainFrame::tr("Dokladny pierwszy krok"), ID_OPCJE_PIERWSZY_KROK),
             MenuEntry::Item(MainFrame::tr("Zmierz polozenie"), ID_OPCJE_ZMIERZ_POLOZENIE),
             MenuEntry::Item(MainFrame::tr("Zmierz energie"), ID_OPCJE_ZMIERZ_ENERGIE),
             MenuEntry::Separator(),
             MenuEntry::Item(MainFrame::tr("Wynik"), ID_OPCJE_WYNIK)}),
    };
    // The three ids take the bitmap's 16-pixel cells from left to right, so their order must
    // follow the pixel art. The 0 is a gap between buttons and uses up no cell: "Wynik" is the
    // fourth entry but has the third picture, columns 32 to 47.
    resources.toolbar = {QSize(16, 15), ToolbarBitmap(),
                         {ID_OPCJE_LICZ, ID_OPCJE_ZATRZYMAJ, 0, ID_OPCJE_WYNIK}};
    // One command may have several keys, as undo has Ctrl+Z and Alt+Backspace. The order of the
    // entries matters where one key is listed twice, as Space is at the end.
    resources.accelerators = {
        {QKeySequence("Ctrl+N"), ID_FILE_NEW},        {QKeySequence("Ctrl+O"), ID_FILE_OPEN},
        {QKeySequence("Ctrl+S"), ID_FILE_SAVE},       {QKeySequence("Ctrl+Z"), ID_EDIT_UNDO},
        {QKeySequence("Alt+Backspace"), ID_EDIT_UNDO}, {QKeySequence("Ctrl+X"), ID_EDIT_CUT},
        {QKeySequence("Shift+Del"), ID_EDIT_CUT},     {QKeySequence("Ctrl+C"), ID_EDIT_COPY},
        {QKeySequence("Ctrl+Ins"), ID_EDIT_COPY},     {QKeySequence("Ctrl+V"), ID_EDIT_PASTE},
        {QKeySequence("Shift+Ins"), ID_EDIT_PASTE},   {QKeySequence("F6"), ID_NEXT_PANE},
        {QKeySequence("Shift+F6"), ID_PREV_PANE},     {QKeySequence("Ctrl+K"), ID_OPCJE_KROK},
        {QKeySequence(Qt::Key_Home), ID_OPCJE_OD_NOWA},
        // Space stops a run and resumes it: the first of the two that is enabled.
        {QKeySequence(Qt::Key_Space), ID_OPCJE_ZATRZYMAJ}, {QKeySequence(Qt::Key_Space), ID_OPCJE_LICZ},
    };
    // The path starting with a colon is looked up in Qt's resource system, so the drawing must be
    // built into the program under exactly this name.
    resources.icon = QIcon(QStringLiteral(":/icons/tavon.svg"));
    // Seven fields parted by six newlines, in the manner of an MFC document string: the title, the
    // name with the version, "Tavon_", and four empty ones. Fields are told apart by position, so
    // the trailing newlines must stay and the translated title must not contain one.
    resources.documentString =
        MainFrame::tr("Ewolucja w czasie jedno wymiarowej paczki Gaussowskiej") +
        "\nTavon " + QString::fromLatin1(kTavonVersion) + "\nTavon_\n\n\n\n";
    // The button texts have MFC's form of prompt, newline, tooltip. The prompt is left empty,
    // hence the leading newline; without it the label would be taken for the prompt.
    resources.strings = {
        {IDS_APP_NAME, ApplicationName()},
        {ID_OPCJE_LICZ, "\n" + MainFrame::tr("Licz")},
        {ID_OPCJE_ZATRZYMAJ, "\n" + MainFrame::tr("Zatrzymaj")},
        {ID_OPCJE_WYNIK, "\n" + MainFrame::tr("Wynik")},
        {ID_OPCJE_OD_NOWA, "\n" + MainFrame::tr("Od nowa")},
    };
    return resources;
}
