#pragma once
// The names the world generator still uses for the location file. They forward to
// location_file.h; remove this header once tools/gen has moved to the English names.

#include "location_file.h"

#include <string>

struct WynikPliku
{
    int kod = 0;
    std::string komunikat;

    bool ok() const { return kod == 0; }
};

class Plik
{
public:
    explicit Plik(std::string sciezka) : file_(std::move(sciezka)) {}

    WynikPliku zapisz(const TTabela &lokacje) const
    {
        const FileResult r = file_.zapisz(lokacje);
        return {r.code, r.message};
    }

private:
    LocationFile file_;
};
