// A picture of one page as a user reaches it, for documentation and checks:
//   tavora --grab-page NAME --grab FILE.png [PROJECT]
#pragma once

#include <QString>
#include <QStringList>

class CTavoraApp;

struct PageGrabRequest {
    QString Page;    // one of PageGrabNames()
    QString File;    // the PNG to write
    QString Project; // *.xml or *.sdf to open first; empty: the fresh case
};

// navigation, activities, environment, settings, human, garments, boundary
QStringList PageGrabNames();

// Opens the project, walks to the page through the navigation panel or the menu command, waits
// for the switch to end, writes the main window's picture and ends the program: exit code 0
// when the picture was written, 1 otherwise. Call it once the main window is shown.
void StartPageGrab(CTavoraApp& app, const PageGrabRequest& request);
