// Starting the results viewer on the simulation files directory.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The viewer's path and its one argument: SimDir followed by '/'.
QString ResultsViewerPath(const QString& moduleDir);
QStringList ResultsViewerArguments(const QString& simDir);

// Starts the viewer without waiting for it; reports a viewer that cannot be started.
bool StartResultsViewer(QWidget* owner);
