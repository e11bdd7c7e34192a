<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>ChecksWindow</name>
    <message>
        <source>Sprawdzenie</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Wartości przyjęte</source>
        <translation>Values adopted</translation>
    </message>
    <message>
        <source>Warunki</source>
        <translation>Checks of the joint</translation>
    </message>
    <message>
        <source>1 – jedna nakładka</source>
        <translation>1 – one cover plate</translation>
    </message>
    <message>
        <source>2 – dwie nakładki</source>
        <translation>2 – two cover plates</translation>
    </message>
    <message>
        <source>Warunek</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Wzór</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>Z liczbami</source>
        <translation>With numbers</translation>
    </message>
    <message>
        <source>Wartość</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Dopuszczalne</source>
        <translation>Allowable</translation>
    </message>
    <message>
        <source>Wykorzystanie</source>
        <translation>Utilisation</translation>
    </message>
    <message>
        <source>Wynik</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Brak ukończonego obliczenia: naciśnij „OBLICZ”.</source>
        <translation>No completed calculation: press “CALCULATE”.</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>Uwagi</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Założenia</source>
        <translation>Assumptions</translation>
    </message>
</context>
<context>
    <name>DataActions</name>
    <message>
        <source>Dane połączenia nitowego (*.nity)</source>
        <translation>Riveted joint data (*.nity)</translation>
    </message>
    <message>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Otwórz dane…</source>
        <translation>Open data…</translation>
    </message>
    <message>
        <source>Zapisz dane…</source>
        <translation>Save data…</translation>
    </message>
    <message>
        <source>Ostatnie pliki</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>plik nie istnieje</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>to jest folder, nie plik</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>nie można go odczytać</source>
        <translation>it cannot be read</translation>
    </message>
    <message>
        <source>Nie można zapisać danych w pliku „%1”</source>
        <translation>Cannot save the data in the file “%1”</translation>
    </message>
    <message>
        <source>Otwórz dane</source>
        <translation>Open data</translation>
    </message>
    <message>
        <source>Zapisz dane</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>Pliku „%1” już nie ma. Usunięto go z listy ostatnich plików.</source>
        <translation>The file “%1” is gone. It has been removed from the recent files.</translation>
    </message>
    <message>
        <source>(brak)</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>Print To File ...</source>
        <translation>Print To File ...</translation>
    </message>
</context>
<context>
    <name>ReportActions</name>
    <message>
        <source>Kopiuj wyniki</source>
        <translation>Copy results</translation>
    </message>
    <message>
        <source>Zapisz raport PDF…</source>
        <translation>Save PDF report…</translation>
    </message>
    <message>
        <source>Drukuj…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Zapisz raport PDF</source>
        <translation>Save PDF report</translation>
    </message>
    <message>
        <source>Dokument PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Nie można zapisać raportu w pliku „%1”</source>
        <translation>Cannot save the report in the file “%1”</translation>
    </message>
    <message>
        <source>Drukuj raport</source>
        <translation>Print report</translation>
    </message>
    <message>
        <source>Nie można wydrukować raportu</source>
        <translation>Cannot print the report</translation>
    </message>
    <message>
        <source>Dane raportu…</source>
        <translation>Report details…</translation>
    </message>
    <message>
        <source>To jest folder, a nie plik.</source>
        <translation>It is a folder, not a file.</translation>
    </message>
    <message>
        <source>To jest urządzenie, a nie zwykły plik.</source>
        <translation>It is a device, not a regular file.</translation>
    </message>
    <message>
        <source>To jest potok nazwany (FIFO), a nie zwykły plik.</source>
        <translation>It is a named pipe (FIFO), not a regular file.</translation>
    </message>
    <message>
        <source>To jest gniazdo, a nie zwykły plik.</source>
        <translation>It is a socket, not a regular file.</translation>
    </message>
    <message>
        <source>To jest dowiązanie symboliczne do nieistniejącego pliku.</source>
        <translation>It is a symbolic link to a file that does not exist.</translation>
    </message>
    <message>
        <source>To nie jest zwykły plik.</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>System odmówił (%1).</source>
        <translation>The system refused (%1).</translation>
    </message>
    <message>
        <source>nie można użyć pustej nazwy pliku</source>
        <translation>cannot use an empty file name</translation>
    </message>
    <message>
        <source>nie można podążyć za dowiązaniem</source>
        <translation>cannot follow the link</translation>
    </message>
    <message>
        <source>nie można sprawdzić pliku</source>
        <translation>cannot look at it</translation>
    </message>
    <message>
        <source>nie można utworzyć pliku obok niego</source>
        <translation>cannot create a file beside it</translation>
    </message>
    <message>
        <source>nie można zapisać</source>
        <translation>cannot write</translation>
    </message>
    <message>
        <source>nie można zapisać na dysk</source>
        <translation>cannot write to the disk</translation>
    </message>
    <message>
        <source>nie można zastąpić pliku</source>
        <translation>cannot replace it</translation>
    </message>
</context>
<context>
    <name>ReportFields</name>
    <message>
        <source>Dane raportu</source>
        <translation>Report details</translation>
    </message>
    <message>
        <source>Dane w nagłówku raportu (PDF i wydruk):</source>
        <translation>The report&apos;s header (PDF and printout):</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Połączenia nitowe</source>
        <translation>Riveted joints</translation>
    </message>
    <message>
        <source>Materiał blach</source>
        <translation>Plate material</translation>
    </message>
    <message>
        <source>Grubość blach [mm]</source>
        <translation>Plate thickness [mm]</translation>
    </message>
    <message>
        <source>Materiał nitów</source>
        <translation>Rivet material</translation>
    </message>
    <message>
        <source>Siła rozciągająca [kN]</source>
        <translation>Tensile force [kN]</translation>
    </message>
    <message>
        <source>Liczba nitów</source>
        <translation>Number of rivets</translation>
    </message>
    <message>
        <source>kr [MPa]</source>
        <translation>kr [MPa]</translation>
    </message>
    <message>
        <source>kn[MPa]</source>
        <translation>kn[MPa]</translation>
    </message>
    <message>
        <source>Srednica nita [mm]</source>
        <translation>Rivet diameter [mm]</translation>
    </message>
    <message>
        <source>Wyniki obliczeń</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Podziałka t</source>
        <translation>Pitch t</translation>
    </message>
    <message>
        <source>Odległośc skrajnych nitów od krawędzi blach e</source>
        <translation>Distance of outer rivets from plate edge e</translation>
    </message>
    <message>
        <source>Odległośc skrajnych nitów od krawędzi nakładki e1</source>
        <translation>Distance of outer rivets from cover edge e1</translation>
    </message>
    <message>
        <source>Odległość rzędów nitów a</source>
        <translation>Rivet row spacing a</translation>
    </message>
    <message>
        <source>Rozmieszczenie nitów</source>
        <translation>Rivet layout</translation>
    </message>
    <message>
        <source>Szerokość blach [mm]</source>
        <translation>Plate width [mm]</translation>
    </message>
    <message>
        <source>Dane</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>Rysunek połączenia nakładkowego</source>
        <translation>Drawing of the cover-plate joint</translation>
    </message>
    <message>
        <source>Rysunek połączenia zakładkowego</source>
        <translation>Drawing of the lap joint</translation>
    </message>
    <message>
        <source>Ilość nitów w rzędzie</source>
        <translation>Rivets per row</translation>
    </message>
    <message>
        <source>Minimalna szerokość elementów łączonych</source>
        <translation>Minimal width of joined elements</translation>
    </message>
    <message>
        <source>Rodzaj połączenia</source>
        <translation>Joint kind</translation>
    </message>
    <message>
        <source>Zakładkowe</source>
        <translation>Lap joint</translation>
    </message>
    <message>
        <source>Nakładkowe</source>
        <translation>Cover-plate joint</translation>
    </message>
    <message>
        <source>OBLICZ</source>
        <translation>CALCULATE</translation>
    </message>
    <message>
        <source>O Programie</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Wzory</source>
        <translation>Formulas</translation>
    </message>
    <message>
        <source>Sprawdzenie…</source>
        <translation>Checks…</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Wzory</source>
        <translation>Formulas</translation>
    </message>
    <message>
        <source>:/formulas/wzory.bmp</source>
        <comment>The picture of the formulas in this language</comment>
        <translation>:/formulas/wzory_en.bmp</translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>Brak modułu drukowania %1 (szukano w: %2).</source>
        <translation>The printing module %1 is missing (looked in: %2).</translation>
    </message>
    <message>
        <source>Brak modułu drukowania %1 (błąd %2).</source>
        <translation>The printing module %1 is missing (error %2).</translation>
    </message>
</context>
</TS>
