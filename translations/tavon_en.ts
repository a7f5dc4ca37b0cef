<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>CBoundaryDialog</name>
    <message>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>CDialoddowpot</name>
    <message>
        <source>J-ilość przedziałów na które zostało podzielone pudełko</source>
        <translation>J - the number of intervals the box is divided into</translation>
    </message>
</context>
<context>
    <name>CDialogJednostki</name>
    <message>
        <source>Jednostki pudełka - pudełko ma długość 1, energie w jednostkach średniej energii paczki standardowej
Elektron w pudełku - x w nm, E i V w eV, t w fs, dla elektronu w pudełku o podanej długości w nm, od 0.001 do 1000000000
Wartości w oknach dialogowych pozostają w jednostkach pudełka</source>
        <translation>Box units - the box is 1 long, energies in units of the standard packet&apos;s mean energy
Electron in a box - x in nm, E and V in eV, t in fs, for an electron in a box of the length given in nm, from 0.001 to 1000000000
The values in the dialogs stay in box units</translation>
    </message>
    <message>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>CDialogLekcja</name>
    <message>
        <source>Lekcja potrzebuje tytulu.</source>
        <translation>A lesson needs a title.</translation>
    </message>
    <message>
        <source>Tytul moze miec najwyzej %1 bajtow UTF-8.</source>
        <translation>The title may have at most %1 bytes of UTF-8.</translation>
    </message>
    <message>
        <source>Wiersz uwag moze miec najwyzej %1 bajtow UTF-8.</source>
        <translation>A line of the notes may have at most %1 bytes of UTF-8.</translation>
    </message>
    <message>
        <source>Uwagi moga miec najwyzej %1 wierszy.</source>
        <translation>The notes may have at most %1 lines.</translation>
    </message>
</context>
<context>
    <name>CDialogMetoda</name>
    <message>
        <source>Leapfrog - jawna metoda oryginału z hamiltonianem siatki; na rzadkiej siatce pokazuje fizykę siatki, nie podręcznika (przy J = 500 bariera przepuszcza 31 % zamiast 76 %)
Rozszczepienie operatora - energia kinetyczna k² jak w kontinuum (transformata Fouriera): fizyka podręcznika już przy J = 500
Crank-Nicolson - niejawna i unitarna, z hamiltonianem siatki; stabilna dla każdego kroku czasowego
Zmiany obowiązują od następnego wyboru potencjału</source>
        <translation>Leapfrog - the original&apos;s explicit method with the grid&apos;s Hamiltonian; on a coarse grid it shows the grid&apos;s physics, not the textbook&apos;s (at J = 500 the barrier passes 31 % instead of 76 %)
Split operator - the kinetic energy k² as in the continuum (Fourier transform): the textbook&apos;s physics already at J = 500
Crank-Nicolson - implicit and unitary, with the grid&apos;s Hamiltonian; stable for any time step
Changes apply from the next choice of potential</translation>
    </message>
    <message>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>CDialogPaczka</name>
    <message>
        <source>E - średnia energia kinetyczna paczki falowej w jednostkach średniej energii paczki standardowej, większa od 0 i najwyżej 100
S - odchylenie standardowe |ψ(x,0)|² w jednostkach długości pudełka, od 0.005 do 0.2
Kierunek - w którą stronę porusza się paczka
Zmiany obowiązują od następnego wyboru potencjału</source>
        <translation>E - the mean kinetic energy of the wave packet in units of the standard packet&apos;s mean energy, above 0 and at most 100
S - the standard deviation of |ψ(x,0)|² in units of the box length, from 0.005 to 0.2
Direction - which way the packet moves
Changes apply from the next choice of potential</translation>
    </message>
    <message>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>CDialogPar</name>
    <message>
        <source>Krok czasowy - krok czasowy zapewniający stabilność obliczeń numerycznych,
 zależny od ilość wprowadzonych liczb i maksymalnej bezwzględnej wielkości 
 potencjału
Punkt startowy - punkt z którego startuje paczka falowa</source>
        <translation>Time step - a time step that keeps the numerical computation stable;
 it depends on the number of values read and on the largest absolute
 value of the potential
Starting point - where the wave packet starts</translation>
    </message>
    <message>
        <source>Krok czasowy %1 leży powyżej granicy stabilności obliczeń dla tego potencjału: krok musi być mniejszy niż %2.
Z tym krokiem obliczenia się rozbiegną (funkcja falowa urośnie bez ograniczeń).

Czy mimo to rozpocząć obliczenia?</source>
        <translation>The time step %1 lies above the stability bound of this potential: the step must be smaller than %2.
With this step the run will diverge (the wave function will grow without bound).

Start the run anyway?</translation>
    </message>
    <message>
        <source>Ostrzezenie</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>CDialogStan</name>
    <message>
        <source>Superpozycja potrzebuje dwóch różnych stanów: n i m muszą się różnić.</source>
        <translation>A superposition needs two different states: n and m must differ.</translation>
    </message>
    <message>
        <source>Paczka gaussowska - paczka falowa z okna &quot;Paczka falowa&quot; (domyślnie)
Stan stacjonarny n - n-ty stan własny hamiltonianu siatki (n od 0): |ψ|² nie zmienia się w czasie
Superpozycja n, m - (ψ_n + ψ_m)/√2: |ψ|² drga z okresem 2π/(E_m - E_n)
Zmiany obowiązują od następnego wyboru potencjału</source>
        <translation>Gaussian packet - the wave packet of the &quot;Wave packet&quot; window (the default)
Stationary state n - the n-th eigenstate of the grid&apos;s Hamiltonian (n from 0): |ψ|² does not change in time
Superposition n, m - (ψ_n + ψ_m)/√2: |ψ|² oscillates with the period 2π/(E_m - E_n)
Changes apply from the next choice of potential</translation>
    </message>
    <message>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>CDialogTempo</name>
    <message>
        <source>Klatek na sekundę - największa liczba obrazów rysowanych w ciągu sekundy;
0 - bez ograniczenia: obliczenia i rysowanie tak szybko, jak to możliwe</source>
        <translation>Frames per second - the largest number of pictures drawn in a second;
0 - no limit: compute and draw as fast as possible</translation>
    </message>
    <message>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>CDialogbar</name>
    <message>
        <source>J-ilość przedziałów na które zostało podzielone pudełko
V-wysokość bariery potencjału wyrażony w jednostkach średniej energi paczki falowej</source>
        <translation>J - the number of intervals the box is divided into
V - the height of the potential barrier in units of the wave packet&apos;s mean energy</translation>
    </message>
</context>
<context>
    <name>CDiaolgOscy</name>
    <message>
        <source>J-ilość przedziałów na które zostało podzielone pudełko
K-współczynnik sprężystości wyrażony w jednostkach średniej energi paczki falowej</source>
        <translation>J - the number of intervals the box is divided into
K - the spring constant in units of the wave packet&apos;s mean energy</translation>
    </message>
</context>
<context>
    <name>CLessonBar</name>
    <message>
        <source>jak w oryginale</source>
        <translation>as the original</translation>
    </message>
    <message>
        <source>Pasek lekcji</source>
        <translation>Lesson bar</translation>
    </message>
    <message>
        <source>Od nowa</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Od nowa (Home): to samo doswiadczenie od t = 0</source>
        <translation>Restart (Home): the same experiment from t = 0</translation>
    </message>
    <message>
        <source>Szybkosc:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Czas symulacji na sekunde: normalnie paczka przechodzi pudelko w okolo 20 s</source>
        <translation>Simulated time a second: at normal speed the packet crosses the box in about 20 s</translation>
    </message>
</context>
<context>
    <name>CLiveControls</name>
    <message>
        <source>Lekcja</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>Energia paczki E = %1</source>
        <translation>Packet energy E = %1</translation>
    </message>
    <message>
        <source>Wysokosc bariery V = %1</source>
        <translation>Barrier height V = %1</translation>
    </message>
    <message>
        <source>Stala sprezystosci K = %1</source>
        <translation>Spring constant K = %1</translation>
    </message>
    <message>
        <source>Szerokosc bariery = %1</source>
        <translation>Barrier width = %1</translation>
    </message>
    <message>
        <source>Poczatek bariery x = %1</source>
        <translation>Barrier begins at x = %1</translation>
    </message>
</context>
<context>
    <name>CTavon_1_1View</name>
    <message>
        <source>Wynik</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Pliki z potencjałem (*.pot);;Wszystkie pliki (*)</source>
        <translation>Potential files (*.pot);;All files (*)</translation>
    </message>
    <message>
        <source>Blad</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ostrzezenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Zapisz obraz</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Nie można zapisać obrazu:
%1
%2</source>
        <translation>Cannot save the picture:
%1
%2</translation>
    </message>
    <message>
        <source>Obrazy PNG (*.png);;Obrazy wektorowe SVG (*.svg);;Dokumenty PDF (*.pdf)</source>
        <translation>PNG images (*.png);;SVG vector images (*.svg);;PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Ta siatka ma tylko %1 stanów (n od 0 do %2): zamiast stanu zaczyna paczka falowa.</source>
        <translation>This grid has only %1 states (n from 0 to %2): the wave packet starts instead of the state.</translation>
    </message>
    <message>
        <source>Na tej siatce liczy sie najwyzej %1 stanów (n od 0 do %2), bo kazdy nastepny kosztuje coraz wiecej: zamiast stanu zaczyna paczka falowa.</source>
        <translation>On this grid at most %1 states are computed (n from 0 to %2), as each further one costs more: the wave packet starts instead of the state.</translation>
    </message>
    <message>
        <source>Lekcje (*.tavon-lesson);;Wszystkie pliki (*)</source>
        <translation>Lessons (*.tavon-lesson);;All files (*)</translation>
    </message>
    <message>
        <source>Otworz lekcje</source>
        <translation>Open lesson</translation>
    </message>
    <message>
        <source>Nie można otworzyć lekcji:
%1</source>
        <translation>Cannot open the lesson:
%1</translation>
    </message>
    <message>
        <source>Zapisz lekcje</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>Nie można zapisać lekcji:
%1
%2</source>
        <translation>Cannot save the lesson:
%1
%2</translation>
    </message>
    <message>
        <source>Zmierzone położenie: x = %1 (punkt siatki %2).
Po pomiarze paczka spoczywa w tym miejscu, jej szerokość to %3 punkty siatki (%4).</source>
        <translation>Measured position: x = %1 (grid point %2).
After the measurement a packet rests there, %3 grid points wide (%4).</translation>
    </message>
    <message>
        <source>Poziomy, które ta siatka liczy, obejmują tylko %1 stanu: energii nie można zmierzyć.</source>
        <translation>The levels this grid computes hold only %1 of the state: the energy cannot be measured.</translation>
    </message>
    <message>
        <source>Zmierzona energia: E = %1 (poziom n = %2).
Po pomiarze stan stacjonarny n = %2.</source>
        <translation>Measured energy: E = %1 (level n = %2).
After the measurement the stationary state n = %2.</translation>
    </message>
    <message>
        <source>Pomiar</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Nagraj film</source>
        <translation>Record video</translation>
    </message>
    <message>
        <source>Filmy MP4 (*.mp4);;Filmy WebM (*.webm)</source>
        <translation>MP4 videos (*.mp4);;WebM videos (*.webm)</translation>
    </message>
    <message>
        <source>Nie można nagrać filmu:
%1
%2</source>
        <translation>Cannot record a video:
%1
%2</translation>
    </message>
    <message>
        <source>Nie można zapisać filmu:
%1
%2</source>
        <translation>Cannot save the video:
%1
%2</translation>
    </message>
    <message>
        <source>Obliczanie…</source>
        <translation>Computing…</translation>
    </message>
    <message>
        <source>Obliczanie poziomów…</source>
        <translation>Computing the levels…</translation>
    </message>
    <message>
        <source>Lekcja ma tytul i notatki takze w innych jezykach (%1), ktorych tu nie widac; opisuja lekcje sprzed zmian.

Zachowac je w zapisanej lekcji? (Nie: zostana tylko teksty z tego okna.)</source>
        <translation>The lesson also has a title and notes in other languages (%1), which are not shown here; they describe the lesson as it was before the changes.

Keep them in the saved lesson? (No: only the texts of this window stay.)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Czestotliwosc odswiezania</source>
        <translation>Redraw interval</translation>
    </message>
    <message>
        <source>Rysuj co </source>
        <extracomment>Before the field of the redraw interval: &quot;Rysuj co [10] paczke&quot;</extracomment>
        <translation>Every </translation>
    </message>
    <message>
        <source>paczke</source>
        <extracomment>After the field: the states of the packet, that is time steps</extracomment>
        <translation>steps</translation>
    </message>
    <message>
        <source>Oscylator harmoniczny</source>
        <translation>Harmonic oscillator</translation>
    </message>
    <message>
        <source>Warunki brzegowe</source>
        <translation>Boundary conditions</translation>
    </message>
    <message>
        <source>Stale</source>
        <extracomment>Fixed boundary conditions: the wave function is zero at the walls</extracomment>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Borna Karmana</source>
        <extracomment>Periodic (Born-von Karman) boundary conditions; the radio button is narrow</extracomment>
        <translation>Periodic</translation>
    </message>
    <message>
        <source>Bariera potencjalu</source>
        <translation>Potential barrier</translation>
    </message>
    <message>
        <source>Dowolny potencjal</source>
        <translation>Custom potential</translation>
    </message>
    <message>
        <source>Parametry</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Krok czasowy</source>
        <translation>Time step</translation>
    </message>
    <message>
        <source>Punkt startowy</source>
        <translation>Starting point</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Pace</translation>
    </message>
    <message>
        <source>Klatek na sekunde:</source>
        <translation>Frames per second:</translation>
    </message>
    <message>
        <source>0 - bez ograniczen</source>
        <translation>0 - no limit</translation>
    </message>
    <message>
        <source>Paczka falowa</source>
        <translation>Wave packet</translation>
    </message>
    <message>
        <source>Energia E=</source>
        <translation>Energy E=</translation>
    </message>
    <message>
        <source>Szerokosc S=</source>
        <translation>Width S=</translation>
    </message>
    <message>
        <source>Kierunek</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>W prawo</source>
        <translation>To the right</translation>
    </message>
    <message>
        <source>W lewo</source>
        <translation>To the left</translation>
    </message>
    <message>
        <source>Stan poczatkowy</source>
        <translation>Initial state</translation>
    </message>
    <message>
        <source>Paczka gaussowska</source>
        <translation>Gaussian packet</translation>
    </message>
    <message>
        <source>Stan stacjonarny n=</source>
        <translation>Stationary state n=</translation>
    </message>
    <message>
        <source>Superpozycja n=</source>
        <translation>Superposition n=</translation>
    </message>
    <message>
        <source>m=</source>
        <translation>m=</translation>
    </message>
    <message>
        <source>Metoda obliczen</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Schemat</source>
        <translation>Scheme</translation>
    </message>
    <message>
        <source>Zapisz lekcje</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>Tytul:</source>
        <extracomment>The lesson&apos;s title, as the menu &quot;Plik -&gt; Lekcje&quot; and the status line show it</extracomment>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Uwagi:</source>
        <extracomment>A few lines for the teacher, shown when the lesson opens</extracomment>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>Jednostki</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Jednostki pudelka (dlugosc 1)</source>
        <extracomment>The program&apos;s own units: the box is 1 long, energies in the standard packet&apos;s</extracomment>
        <translation>Box units (length 1)</translation>
    </message>
    <message>
        <source>Elektron w pudelku o dlugosci</source>
        <extracomment>Followed by the length&apos;s field and &quot;nm&quot;</extracomment>
        <translation>Electron in a box of length</translation>
    </message>
    <message>
        <source>x w nm, E i V w eV, t w fs</source>
        <translation>x in nm, E and V in eV, t in fs</translation>
    </message>
</context>
<context>
    <name>HalfBoxReport</name>
    <message>
        <source>Suma kwadratu modułu funkcji falowej w pierwszej połowie pudełka:</source>
        <translation>Sum of |ψ|² over the first half of the box:</translation>
    </message>
    <message>
        <source>Suma kwadratu modułu funkcji falowej w drugiej połowie pudełka:</source>
        <translation>Sum of |ψ|² over the second half of the box:</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>średnia energia
paczki falowej</source>
        <translation>mean energy
of the packet</translation>
    </message>
    <message>
        <source>aktualny
potencjał</source>
        <translation>current
potential</translation>
    </message>
    <message>
        <source>zerowa energia
potencjalna</source>
        <translation>zero potential
energy</translation>
    </message>
</context>
<context>
    <name>Lessons</name>
    <message>
        <source>pl</source>
        <extracomment>The code of this translation&apos;s language, as a lesson file names it (&quot;en&quot;)</extracomment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>&amp;Plik</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Przykladowy potencjal</source>
        <translation>Example potential</translation>
    </message>
    <message>
        <source>Oscylator</source>
        <translation>Oscillator</translation>
    </message>
    <message>
        <source>Bariera potencjalu</source>
        <translation>Potential barrier</translation>
    </message>
    <message>
        <source>Dowolny potencjal</source>
        <translation>Custom potential</translation>
    </message>
    <message>
        <source>Otworz...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Zapisz obraz...</source>
        <translation>Save picture...</translation>
    </message>
    <message>
        <source>Zakoncz</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Widok</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Pasek stanu</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Czestotliwosc odswiezania</source>
        <translation>Redraw interval</translation>
    </message>
    <message>
        <source>&amp;Opcje</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Licz</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Zatrzymaj</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Krok</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Tempo...</source>
        <translation>Pace...</translation>
    </message>
    <message>
        <source>Paczka falowa...</source>
        <translation>Wave packet...</translation>
    </message>
    <message>
        <source>Pochlaniajace brzegi</source>
        <translation>Absorbing edges</translation>
    </message>
    <message>
        <source>Wynik</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Ewolucja w czasie jedno wymiarowej paczki Gaussowskiej</source>
        <translation>Time evolution of a one-dimensional Gaussian wave packet</translation>
    </message>
    <message>
        <source>Widok lekcyjny</source>
        <translation>Teaching view</translation>
    </message>
    <message>
        <source>Rozklad pedu</source>
        <translation>Momentum distribution</translation>
    </message>
    <message>
        <source>Czesc rzeczywista i urojona</source>
        <translation>Real and imaginary parts</translation>
    </message>
    <message>
        <source>Kolor fazy</source>
        <translation>Phase colours</translation>
    </message>
    <message>
        <source>Poziomy energii</source>
        <translation>Energy levels</translation>
    </message>
    <message>
        <source>Stan poczatkowy...</source>
        <translation>Initial state...</translation>
    </message>
    <message>
        <source>Dokladny pierwszy krok</source>
        <translation>Exact first step</translation>
    </message>
    <message>
        <source>Metoda obliczen...</source>
        <translation>Method...</translation>
    </message>
    <message>
        <source>Pasek lekcji</source>
        <translation>Lesson bar</translation>
    </message>
    <message>
        <source>Panel lekcji</source>
        <translation>Lesson panel</translation>
    </message>
    <message>
        <source>&amp;Lekcje</source>
        <translation>&amp;Lessons</translation>
    </message>
    <message>
        <source>Otworz lekcje...</source>
        <translation>Open lesson...</translation>
    </message>
    <message>
        <source>Zapisz lekcje...</source>
        <translation>Save lesson...</translation>
    </message>
    <message>
        <source>Od nowa</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Szybkosc</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Jak w oryginale: Tempo i odswiezanie</source>
        <translation>As the original: Pace and redraw interval</translation>
    </message>
    <message>
        <source>Wolno</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Normalnie</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Szybko</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Skala logarytmiczna</source>
        <translation>Logarithmic scale</translation>
    </message>
    <message>
        <source>Skala za szczytem</source>
        <translation>Scale following the peak</translation>
    </message>
    <message>
        <source>Zmierz polozenie</source>
        <translation>Measure position</translation>
    </message>
    <message>
        <source>Zmierz energie</source>
        <translation>Measure energy</translation>
    </message>
    <message>
        <source>Poziomy w studni</source>
        <translation>Levels across the well</translation>
    </message>
    <message>
        <source>Jednostki...</source>
        <translation>Units...</translation>
    </message>
    <message>
        <source>Duze pismo</source>
        <translation>Large type</translation>
    </message>
    <message>
        <source>Nagraj film...</source>
        <translation>Record video...</translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <source>Stala sprezystosci K</source>
        <translation>Spring constant K</translation>
    </message>
    <message>
        <source>Wysokosc bariery V</source>
        <translation>Barrier height V</translation>
    </message>
    <message>
        <source>Energia paczki E</source>
        <translation>Packet energy E</translation>
    </message>
    <message>
        <source>Szerokosc paczki S</source>
        <translation>Packet width S</translation>
    </message>
    <message>
        <source>Punkt startowy x0</source>
        <translation>Starting point x0</translation>
    </message>
    <message>
        <source>Liczba punktow J</source>
        <translation>Grid points J</translation>
    </message>
    <message>
        <source>Prawdopodobienstwo</source>
        <translation>Probability</translation>
    </message>
    <message>
        <source>Prawa polowa</source>
        <translation>Right half</translation>
    </message>
    <message>
        <source>Lewa polowa</source>
        <translation>Left half</translation>
    </message>
    <message>
        <source>T (symulacja)</source>
        <translation>T (simulation)</translation>
    </message>
    <message>
        <source>R (symulacja)</source>
        <translation>R (simulation)</translation>
    </message>
    <message>
        <source>T na siatce (teoria)</source>
        <translation>T on the grid (theory)</translation>
    </message>
    <message>
        <source>T w kontinuum (teoria)</source>
        <translation>T in the continuum (theory)</translation>
    </message>
    <message>
        <source>Czas t</source>
        <translation>Time t</translation>
    </message>
</context>
<context>
    <name>PotentialFile</name>
    <message>
        <source>Maksymalnie mozna wprowadzic %1 liczb</source>
        <translation>At most %1 numbers can be entered</translation>
    </message>
    <message>
        <source>Blad przy otwarciu pliku</source>
        <translation>Error opening the file</translation>
    </message>
    <message>
        <source>Należy wprowadzic przynajmniej %1 liczb</source>
        <translation>At least %1 numbers must be entered</translation>
    </message>
</context>
<context>
    <name>Schemes</name>
    <message>
        <source>Leapfrog (jak w oryginale)</source>
        <translation>Leapfrog (as the original)</translation>
    </message>
    <message>
        <source>Rozszczepienie operatora (FFT)</source>
        <translation>Split operator (FFT)</translation>
    </message>
    <message>
        <source>Metoda Cranka-Nicolson</source>
        <translation>Crank-Nicolson</translation>
    </message>
    <message>
        <source>Rozszczepienie operatora 4. rzedu (FFT)</source>
        <translation>Split operator, fourth order (FFT)</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>t = %1   krok %2   lewa %3   prawa %4   suma %5   &lt;x&gt; = %6   &lt;E&gt; = %7</source>
        <translation>t = %1   step %2   left %3   right %4   total %5   &lt;x&gt; = %6   &lt;E&gt; = %7</translation>
    </message>
    <message>
        <source>obliczenia rozbiezne</source>
        <translation>the computation diverges</translation>
    </message>
    <message>
        <source>krok czasowy powyzej granicy stabilnosci</source>
        <translation>time step above the stability limit</translation>
    </message>
    <message>
        <source>siatka za rzadka dla paczki (k dx = %1)</source>
        <translation>grid too coarse for the packet (k dx = %1)</translation>
    </message>
    <message>
        <source>   UWAGA: %1</source>
        <translation>   WARNING: %1</translation>
    </message>
    <message>
        <source>t = %1   krok %2   suma %3   paczka opuscila pudelko</source>
        <translation>t = %1   step %2   total %3   the packet has left the box</translation>
    </message>
    <message>
        <source>   T = %1   R = %2</source>
        <translation>   T = %1   R = %2</translation>
    </message>
    <message>
        <source>paczka zaczyna sie w warstwach pochlaniajacych (%1)</source>
        <translation>the packet starts inside the absorbing layers (%1)</translation>
    </message>
    <message>
        <source>krok czasowy za dlugi dla rozszczepienia operatora (faza %1 rad)</source>
        <translation>time step too long for the split operator (phase %1 rad)</translation>
    </message>
    <message>
        <source>stan n = %1</source>
        <translation>state n = %1</translation>
    </message>
    <message>
        <source>superpozycja n = %1, m = %2</source>
        <translation>superposition n = %1, m = %2</translation>
    </message>
    <message>
        <source>E = %1</source>
        <translation>E = %1</translation>
    </message>
    <message>
        <source>szerokosc paczki %1</source>
        <translation>packet width %1</translation>
    </message>
    <message>
        <source>paczka w lewo</source>
        <translation>packet to the left</translation>
    </message>
    <message>
        <source>dokladny pierwszy krok</source>
        <translation>exact first step</translation>
    </message>
    <message>
        <source>brzegi pochlaniajace</source>
        <translation>absorbing edges</translation>
    </message>
    <message>
        <source>superpozycja %1</source>
        <translation>superposition %1</translation>
    </message>
    <message>
        <source>warstwy pochlaniajace odbijaja %1 paczki</source>
        <translation>the absorbing layers send back %1 of the packet</translation>
    </message>
</context>
<context>
    <name>TeachingScene</name>
    <message>
        <source>x (dlugosc pudelka = 1)</source>
        <translation>x (box length = 1)</translation>
    </message>
    <message>
        <source>t = %1   krok %2</source>
        <translation>t = %1   step %2</translation>
    </message>
    <message>
        <source>T = %1 %   R = %2 %</source>
        <translation>T = %1 %   R = %2 %</translation>
    </message>
    <message>
        <source>V, &lt;E&gt; (energia)</source>
        <translation>V, &lt;E&gt; (energy)</translation>
    </message>
    <message>
        <source>|φ(k)|², rozklad pedu: k w jednostkach 566 (E = 1: k = 1)</source>
        <translation>|φ(k)|², momentum distribution: k in units of 566 (E = 1: k = 1)</translation>
    </message>
    <message>
        <source>obliczenia rozbiezne</source>
        <translation>the computation diverges</translation>
    </message>
    <message>
        <source>paczka opuscila pudelko</source>
        <translation>the packet has left the box</translation>
    </message>
    <message>
        <source>(jeszcze nie koncowe)</source>
        <translation>(not final yet)</translation>
    </message>
    <message>
        <source>&lt;E&gt; calej paczki</source>
        <translation>&lt;E&gt;, whole packet</translation>
    </message>
    <message>
        <source>|φ(k)|² calej paczki, sprzed pochlaniania: k w jednostkach 566 (E = 1: k = 1)</source>
        <translation>|φ(k)|² of the whole packet, before the absorption: k in units of 566 (E = 1: k = 1)</translation>
    </message>
    <message>
        <source>|φ(k)|² calej paczki (E = 1: k = 1)</source>
        <translation>|φ(k)|² of the whole packet (E = 1: k = 1)</translation>
    </message>
    <message>
        <source>|φ(k)|², rozklad pedu (E = 1: k = 1)</source>
        <translation>|φ(k)|², momentum distribution (E = 1: k = 1)</translation>
    </message>
    <message>
        <source>T (teoria widmowa) = %1 %</source>
        <translation>T (spectral theory) = %1 %</translation>
    </message>
    <message>
        <source>T (teoria siatki) = %1 %</source>
        <translation>T (grid theory) = %1 %</translation>
    </message>
</context>
<context>
    <name>UnitsHint</name>
    <message>
        <source>Pokazywane sa jednostki fizyczne (elektron w pudelku o dlugosci %1 nm): energia 1 = %2 eV, dlugosc 1 = %1 nm, czas 1 = %3 fs</source>
        <translation>Physical units are shown (an electron in a box of length %1 nm): energy 1 = %2 eV, length 1 = %1 nm, time 1 = %3 fs</translation>
    </message>
</context>
</TS>
