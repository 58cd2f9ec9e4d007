#include "formati/piani/task_nominati.hpp"

namespace orvanta {
namespace {

// Tasks named in a warning; the rest are counted.
constexpr std::size_t kTaskNominati = 10;

}  // namespace

void TaskNominati::aggiungi(const TaskPiano& task, std::string_view valore) {
    if (++quanti_ > kTaskNominati) return;
    if (!nominati_.empty()) nominati_ += ", ";
    nominati_ += "UID " + task.uid + " «" + task.nome + "» (";
    nominati_ += valore;
    nominati_ += ")";
}

std::string TaskNominati::elenco() const {
    if (quanti_ <= kTaskNominati) return nominati_;
    return nominati_ + " e altri " + std::to_string(quanti_ - kTaskNominati);
}

}  // namespace orvanta
