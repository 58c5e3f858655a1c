#pragma once

#include <QString>

/** The text of the information dialog's memo on a page (0 English, 1 German, 2 Polish, 3 Czech,
 *  4 French), naming the two mail addresses for contact; empty for any other page. */
QString infoText(int page, const QString &contact, const QString &secondContact);
