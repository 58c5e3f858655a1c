#pragma once
// The error box, and the one window a map may have.

#include "folder_lock.h"

#include <optional>

class QString;
class QWidget;

/** The platform's error box: the application title as caption, a stop icon and an OK button.
 *  The text is always shown as plain text: it may carry paths, names and notes. */
void showErrorBox(QWidget *parent, const QString &text);

/** Puts a box of the program in the layer of the window it belongs to: a box raised over a
 *  dialog that stays on top must stay on top as well, or the dialog hides it. */
void stayAboveOwner(QWidget &box);

/** Takes the lock on the folder of location.map for the life of the program. When another
 *  window of the program holds it, says so and where in the error box and returns nothing: the
 *  caller then ends without reading or writing the file. Where the folder cannot be locked at
 *  all, the program goes on as it always did. */
std::optional<FolderLock> lockMapFolder();
