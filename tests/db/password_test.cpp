#include "db/core/password.hpp"

#include <gtest/gtest.h>

#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/programmi.hpp"

namespace orvanta {
namespace {

TEST(Password, OgniHashHaIlSuoSaleEVerificaSoloLaSuaPassword) {
    const std::string a = calcola_hash_password("segreto di cantiere");
    const std::string b = calcola_hash_password("segreto di cantiere");
    EXPECT_EQ(a.rfind("$argon2id$v=19$", 0), 0u) << a;
    EXPECT_NE(a, b);
    EXPECT_TRUE(verifica_password("segreto di cantiere", a));
    EXPECT_TRUE(verifica_password("segreto di cantiere", b));
    EXPECT_FALSE(verifica_password("segreto di cantiere ", a));
    EXPECT_FALSE(verifica_password("", a));
}

TEST(Password, UnaPasswordVuotaOConCaratteriNonAsciiSiVerifica) {
    for (const std::string& pw : {std::string(), std::string("pàssword€"), std::string("a\0b", 3)}) {
        const std::string h = calcola_hash_password(pw);
        EXPECT_TRUE(verifica_password(pw, h));
        EXPECT_FALSE(verifica_password(pw + "x", h));
    }
}

// The test program hashes at a lower cost: the program's own parameters are
// read from the administrator of a project the real program created. A
// sign-in with an unknown user id checks the dummy hash: it must be a
// well-formed hash with those same parameters, or that check would cost
// less than a real one and tell unknown ids apart.
TEST(Password, IlProgrammaUsaIParametriPieniEIlHashFittizioCostaQuantoUnoVero) {
    test::CartellaTemporanea cartella;
    const std::string percorso = cartella.percorso("vero.orvanta");
    const auto uscita =
        test::esegui_programma("orvanta-cmd", {"nuovo_progetto", Json{{"percorso", percorso}, {"nome", "Vero"}}.dump()});
    ASSERT_EQ(uscita.codice, 0) << uscita.errori;
    Connessione conn(percorso, Creazione::Vietata);
    auto st = conn.prepara("SELECT password_hash FROM user_profile");
    ASSERT_TRUE(st.passo());
    const std::string vero = st.testo(0);
    EXPECT_EQ(vero.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << vero;
    EXPECT_TRUE(verifica_password(ORVANTA_ADMIN_PASSWORD, vero));
    const auto parametri = [](const std::string& h) { return h.substr(0, h.find('$', h.find("m=")) + 1); };
    EXPECT_EQ(parametri(hash_fittizio()), parametri(vero));
    EXPECT_EQ(hash_fittizio().size(), vero.size());
    EXPECT_TRUE(verifica_password("orvanta-utente-inesistente", hash_fittizio()));
}

// Hashes kept by other copies may carry other parameters; the string says which.
TEST(Password, UnHashConAltriParametriSiVerificaConQuelliScrittiNellaStringa) {
    struct Caso {
        const char* password;
        const char* phc;
    };
    const Caso casi[] = {
        // The reference implementation's own test vector.
        {"password", "$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHQ$CTFhFdXPJO1aFaMaO6Mm5c8y7cJHAph8ArZWb2GRPPc"},
        // Two lanes, three passes, a 24-byte hash.
        {"correct horse", "$argon2id$v=19$m=1024,t=3,p=2$b3J2YW50YS1zYWx0LTE2Yg$grvhyRbYoeKUHgpX4iBuREX78SqO8wMU"},
    };
    for (const Caso& c : casi) {
        EXPECT_TRUE(verifica_password(c.password, c.phc)) << c.phc;
        EXPECT_FALSE(verifica_password("Password", c.phc)) << c.phc;
    }
}

TEST(Password, UnHashMalformatoNonVerificaENonEUnErrore) {
    const std::string valido = "$argon2id$v=19$m=1024,t=3,p=2$b3J2YW50YS1zYWx0LTE2Yg$grvhyRbYoeKUHgpX4iBuREX78SqO8wMU";
    const std::string malformati[] = {
        "",
        "orvanta",
        valido.substr(0, valido.size() / 2),
        "$argon2i$v=19$m=1024,t=3,p=2$b3J2YW50YS1zYWx0LTE2Yg$grvhyRbYoeKUHgpX4iBuREX78SqO8wMU",
        "$argon2id$v=19$m=1024,t=3$b3J2YW50YS1zYWx0LTE2Yg$grvhyRbYoeKUHgpX4iBuREX78SqO8wMU",
        "$argon2id$v=19$m=1024,t=3,p=2$!!!$grvhyRbYoeKUHgpX4iBuREX78SqO8wMU",
        valido + std::string(1, '\0') + "coda",
    };
    for (const std::string& m : malformati) {
        EXPECT_NO_THROW(EXPECT_FALSE(verifica_password("correct horse", m)) << m);
    }
}

}  // namespace
}  // namespace orvanta
