#pragma once
// Numbers written as text by C library calls follow the thread's numeric
// locale; under a desktop locale such as it_IT they would come out as
// "0,15", which file formats do not accept.
#include <locale.h>

namespace orvanta {

/// While alive, the calling thread formats and reads numbers in the C
/// locale; the thread's previous locale comes back when it ends. Other
/// threads are not affected.
class LocaleNumericoC {
public:
    LocaleNumericoC();
    ~LocaleNumericoC();
    LocaleNumericoC(const LocaleNumericoC&) = delete;
    LocaleNumericoC& operator=(const LocaleNumericoC&) = delete;

private:
    locale_t c_ = static_cast<locale_t>(nullptr);
    locale_t precedente_ = static_cast<locale_t>(nullptr);
};

}  // namespace orvanta
