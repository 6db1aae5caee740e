#pragma once

#include <clocale>
#include <locale>
#include <string>

// Makes both the C++ global locale and, where the machine has one, the C numeric locale use ','
// as the decimal point for the lifetime of the object, then restores them.
class CommaLocale {
public:
    CommaLocale() : savedCpp_(std::locale()) {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        savedC_ = current ? current : "C";
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                cLocaleSet_ = true;
                break;
            }
        }
    }
    ~CommaLocale() {
        std::locale::global(savedCpp_);
        std::setlocale(LC_NUMERIC, savedC_.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool CLocaleSet() const { return cLocaleSet_; }

private:
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale savedCpp_;
    std::string savedC_;
    bool cLocaleSet_ = false;
};
