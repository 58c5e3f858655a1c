// Prints the files that halvenna-gen writes into its output folder, one a line, as paths within
// that folder: the map pictures and the two minimaps (each with its sharp copy) under pictures/, the icons under icons/.
// data/CMakeLists.txt runs it while configuring, so that the build's list of the world's files is
// read from the same tables that the generator draws by and the program loads by.
#include "categories.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

void print(std::string_view folder, std::string_view file)
{
    std::printf("%.*s/%.*s\n", int(folder.size()), folder.data(), int(file.size()), file.data());
}

} // namespace

int main()
{
    for (const MapPicture &o : mapPictures())
        print("pictures", std::string(o.holder) + ".jpg");
    for (const std::string_view minimap : {worldMinimapHolder, islandMinimapHolder}) {
        print("pictures", std::string(minimap) + ".bmp");
        print("pictures", std::string(minimap) + std::string(sharpMinimapSuffix) + ".bmp");
    }
    for (const std::string_view base : iconBaseNames()) {
        print("icons", iconFile(base, true));
        print("icons", iconFile(base, false));
    }
    return 0;
}
