/*
 * Composes small XML plans from strings, writes them into a test folder, and reads query results
 * back as JSON for comparison. A test usually joins task_xml pieces with piano_xml, saves the text
 * with scrivi_piano, runs a command, then checks the tables with righe.
 */
#include "tests/supporto/piano_file_prova.hpp"

#include <fstream>

namespace orvanta::test {

// Both arguments go in as they are, without escaping, so they must already be valid XML.
std::string task_xml(const std::string& uid, const std::string& elementi) {
    return "<Task><UID>" + uid + "</UID><Name>Task " + uid + "</Name>" + elementi + "</Task>";
}

std::string piano_xml(const std::vector<std::string>& task, const std::string& resto) {
    std::string xml = "<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>";
    for (const auto& t : task) xml += t;
    return xml + "</Tasks>" + resto + "</Project>";
}

std::string scrivi_piano(const CartellaTemporanea& cartella, const std::string& nome, const std::string& contenuto) {
    const auto percorso = cartella.percorso(nome);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(percorso, std::ios::binary) << contenuto;
    return percorso;
}

Json righe(Connessione& conn, const std::string& sql) {
    Json tutte = Json::array();
    auto st = conn.prepara(sql);
    while (st.passo()) {
        Json riga = Json::array();
        for (int c = 0; c < st.colonne(); ++c) {
            // The type is asked for each value, not once per column, since SQLite lets rows differ
            // within a column.
            switch (st.tipo(c)) {
                case SQLITE_NULL: riga.push_back(nullptr); break;
                case SQLITE_INTEGER: riga.push_back(st.intero(c)); break;
                case SQLITE_FLOAT: riga.push_back(st.reale(c)); break;
                default: riga.push_back(st.testo(c)); break;
            }
        }
        tutte.push_back(std::move(riga));
    }
    return tutte;
}

Json righe(const std::string& percorso, const std::string& sql) {
    Connessione conn(percorso, Creazione::Vietata);
    return righe(conn, sql);
}

}  // namespace orvanta::test
