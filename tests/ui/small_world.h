#pragma once
// A small world for the window tests: a few locations of every kind of map.

#include "window_fixture.h"

enum : int {
    Bravil,     // world city, unvisited
    Anvil,      // world city, visited, name in small letters
    ElfRuin,    // Elven ruin, unvisited, note "b"
    OldRuin,    // Elven ruin, visited, note "abc"
    CaveDeep,   // cave, unvisited
    IsleFort,   // island fort
    IsleCave,   // island cave
    SheothGate, // New Sheoth city map (code 30, between the island codes)
    PrisonCell, // IC Prison city map, visited
    Nowhere,    // code 40: belongs to no map
    AnvilDock,  // Anvil city map
    RecordCount
};

inline std::vector<TLokacja> smallWorld()
{
    return {
        record(100, 100, 4, "Bravil"),           record(200, 150, 4, "anvil", 1),
        record(300, 300, 0, "Elf Ruin", 0, "b"), record(400, 300, 0, "Old Ruin", 1, "abc"),
        record(500, 500, 8, "Cave Deep"),        record(800, 600, 24, "Isle Fort"),
        record(600, 700, 25, "Isle Cave"),       record(500, 500, 30, "Sheoth Gate"),
        record(700, 600, 11, "Prison Cell", 1),  record(50, 50, 40, "Nowhere"),
        record(300, 200, 16, "Anvil Dock"),
    };
}
