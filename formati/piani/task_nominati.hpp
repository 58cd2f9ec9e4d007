#pragma once
// Tasks named in a warning about their values: the first few by UID, name
// and the value concerned, the rest counted.
#include <cstddef>
#include <string>
#include <string_view>

#include "formati/piani/piano_importato.hpp"

namespace orvanta {

class TaskNominati {
public:
    void aggiungi(const TaskPiano& task, std::string_view valore);
    std::size_t quanti() const { return quanti_; }
    /// "UID 1 «Scavo» (valore), UID 2 «Getto» (valore) e altri 3".
    std::string elenco() const;

private:
    std::string nominati_;
    std::size_t quanti_ = 0;
};

}  // namespace orvanta
