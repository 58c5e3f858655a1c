#pragma once

#include <array>
#include <cstdint>
#include <utility>

/** The captions of the main window in one interface language, as UTF-8 literals. A nullptr
 *  leaves the control with the caption it has. */
struct WindowCaptions
{
    const char *title; // window title
    /** Captions of the category boxes by Category::kind; an island box takes the caption of its
     *  world twin, so that the two pages always read alike. */
    std::array<const char *, 13> categories;
    const char *checkBox13;           // visited flag of the Info box
    const char *checkBox14;           // show visited
    const char *checkBox15;           // show unvisited
    const char *label2;               // caption of the note box
    std::array<const char *, 5> tabs; // pages 0 .. 4 of PageControl1, by index
    const char *groupBox1;
    const char *groupBox3;
    const char *groupBox4;
    const char *groupBox5;
    const char *groupBox6;
    const char *button2;
    const char *button3;
    const char *button4;
    const char *radioGroup1;
    std::array<const char *, 11> cities; // items 0 .. 10 of RadioGroup1; item 11 never changes
    const char *radioGroup2;
    std::array<const char *, 2> showBy; // items of RadioGroup2
    const char *dodajLokacj1;           // the popup menu's entry
    // The popup menu's undo entry: plain, and naming the location (%1) whose add, delete, edit,
    // note or visited flag it takes back.
    const char *undo;
    const char *undoAdd;
    const char *undoDelete;
    const char *undoEdit;
    const char *undoNote;
    const char *undoVisited;
    // The redo entry beside it, likewise.
    const char *redo;
    const char *redoAdd;
    const char *redoDelete;
    const char *redoEdit;
    const char *redoNote;
    const char *redoVisited;
    // The zoom control in the corner of the map area: its buttons and its level.
    const char *zoomIn;
    const char *zoomOut;
    const char *zoomLevel;
};

/** The captions for an interface language code (0 Polish, 1 English, 2 German, 3 Czech,
 *  4 French), or nullptr for any other code. */
const WindowCaptions *windowCaptions(std::uint8_t jezyk);

/** Captions of the Info box for czysc_notke: GroupBox3, CheckBox13, Label2. */
struct InfoBoxCaptions
{
    const char *groupBox3;
    const char *checkBox13;
    const char *label2;
};

/** The Info box captions for a language code, or nullptr for a code outside 0 .. 4. */
const InfoBoxCaptions *infoBoxCaptions(std::uint8_t jezyk);

/** What the window tells the player about location.map, in one interface language. %-markers
 *  are filled with QString::arg in the order given. */
struct FileMessages
{
    const char *cannotWrite;   // %1 the file's path, %2 the reason
    const char *damaged;       // %1 stray bytes, %2 whole locations, %3 the kept copy's path
    const char *damagedNoCopy; // %1 stray bytes, %2 whole locations, %3 why no copy was made
    const char *closeFailed;   // %1 the reason, %2 what would be lost, %3 a retry text
    const char *keepOpen;      // the close box's default button
    const char *closeAnyway;   // the close box's other button
    // One line each of what would be lost; %1 a location's name or a count.
    const char *noteOf;
    const char *visitedOf;
    const char *addedOf;
    const char *editedOf;
    const char *deletedOf;
    const char *restoredOf; // a deletion undone
    const char *andMore;
    const char *wholeMap;
    // While changes do not reach the file: the line above the Info box and in the add dialog.
    const char *blockedLine; // after a failed load
    const char *failingLine; // %1 the reason of the last failed save
    const char *closeBlocked; // %1 how many changes, %2 the lines of what would be lost
    // Another program's version of the file: the question, its two answers, and what failed.
    const char *otherVersion; // %1 where that version is kept
    const char *loadOther;
    const char *keepMine;
    const char *otherUnreadable; // %1 the reason
    const char *mineNotKept;     // %1 the reason
    // The close box's advice after a failed save, by what keeps the file from being written:
    // the folder, location.map itself, or neither that the program can tell.
    const char *retryFolder;
    const char *retryFile;
    const char *retryLater;
};

/** The file messages for a language code; English for a code outside 0 .. 4. */
const FileMessages &fileMessages(std::uint8_t jezyk);

/** What a screen reader says of the controls that carry no caption of their own, in one
 *  interface language. */
struct AccessibleTexts
{
    const char *map;         // the map area
    const char *mapHelp;     // how to use it
    const char *minimap;     // the minimap
    const char *minimapHelp; // how to use it
    const char *list;        // the location list
    const char *listHelp;
    const char *statusBar;   // the five names of the location under the pointer, and the title
    const char *note;        // the note box of the Info box
    const char *search;      // the search box
    const char *pages;       // the tabbed pages of categories and options
    const char *pointedAt;   // %1: the five names of the location under the pointer
    const char *chosen;      // %1: the five names of the location chosen from the list
};

/** The screen reader's texts for a language code; English for a code outside 0 .. 4. */
const AccessibleTexts &accessibleTexts(std::uint8_t jezyk);
