/*
 * Counts the attributes of each XML element without parsing the document, by walking the bytes
 * through a small state machine. The state lives in the object, so a tag, quote or comment may be
 * cut anywhere between two blocks. Blocks must therefore arrive in document order, and each
 * document needs a fresh object, since nothing resets the refusal. Comments, CDATA and
 * declarations have states of their own so that an "=" inside them is not counted.
 */
#include "db/core/limite_attributi_xml.hpp"


namespace orvanta {

const char* const kTroppiAttributiXml = "un elemento XML ha più di 256 attributi";

namespace {

constexpr std::string_view kApreCommento = "!--";
constexpr std::string_view kApreCdata = "![CDATA[";

}  // namespace

// An empty block changes nothing and repeats the current verdict.
bool LimiteAttributiXml::scorri(std::string_view blocco) {
    static_assert(kMassimoAttributiXml == 256, "the refusal's text names the bound");
    for (const char c : blocco) {
        // Once the bound is passed the rest is not scanned, in this block or in later ones.
        if (superato_) return false;
        switch (stato_) {
            case Stato::testo:
                if (c == '<') stato_ = Stato::minore;
                break;
            case Stato::minore:
                if (c == '?') {
                    stato_ = Stato::dichiarazione;
                    virgolette_ = 0;
                } else if (c == '!') {
                    stato_ = Stato::esclamativo;
                    // The "!" is kept with the bytes that follow it, because the opening may be
                    // split between blocks.
                    inizio_[0] = '!';
                    letti_ = 1;
                } else {
                    // A start tag, or an end tag, which holds no "=" outside quotes.
                    stato_ = c == '>' ? Stato::testo : Stato::tag;
                    virgolette_ = 0;
                    // The count belongs to one element and starts again at each tag.
                    attributi_ = 0;
                }
                break;
            case Stato::esclamativo:
                // "<!--" and "<![CDATA[" are told apart by their next bytes;
                // any other "<!" is a declaration.
                inizio_[letti_++] = c;
                // inizio_ cannot overflow: its 8 bytes are the length of "![CDATA[", and by the
                // eighth byte the text has either matched or left this state.
                if (const std::string_view visto(inizio_, letti_); visto == kApreCommento) {
                    stato_ = Stato::commento;
                    // The dashes of the opening do not count towards the closing, so "<!-->"
                    // leaves the comment open.
                    avanzamento_ = 0;
                } else if (visto == kApreCdata) {
                    stato_ = Stato::cdata;
                    avanzamento_ = 0;
                } else if (!kApreCommento.starts_with(visto) && !kApreCdata.starts_with(visto)) {
                    // Reached at the first byte that fits neither opening: "<!D" becomes a
                    // declaration at the "D".
                    stato_ = c == '>' ? Stato::testo : Stato::dichiarazione;
                    // That deciding byte is already consumed, so if it is a quote it must be noted
                    // here or the quoted text would be read as markup.
                    virgolette_ = c == '"' || c == '\'' ? c : 0;
                }
                break;
            case Stato::tag:
                if (virgolette_ != 0) {
                    // Only the same kind of quote closes a value; until then "=", ">" and the
                    // other quote are plain text.
                    if (c == virgolette_) virgolette_ = 0;
                } else if (c == '"' || c == '\'') {
                    virgolette_ = c;
                } else if (c == '=') {
                    // One "=" outside quotes stands for one attribute: a tag with b="x=1" and
                    // c='2' counts 2. The 256th is accepted and the 257th sets the refusal.
                    if (++attributi_ > kMassimoAttributiXml) superato_ = true;
                } else if (c == '>') {
                    stato_ = Stato::testo;
                }
                break;
            case Stato::dichiarazione:
                if (virgolette_ != 0) {
                    // A ">" inside quotes does not end the declaration.
                    if (c == virgolette_) virgolette_ = 0;
                } else if (c == '"' || c == '\'') {
                    virgolette_ = c;
                } else if (c == '>') {
                    stato_ = Stato::testo;
                }
                break;
            case Stato::commento:
                // Waiting for "-->": avanzamento_ counts the dashes seen.
                if (c == '-') ++avanzamento_;
                else if (c == '>' && avanzamento_ >= 2) stato_ = Stato::testo;
                else avanzamento_ = 0;
                // Two or more dashes just before ">" close the comment; any other byte starts the
                // count again, so "- ->" does not close it.
                break;
            case Stato::cdata:
                // Waiting for "]]>".
                if (c == ']') ++avanzamento_;
                else if (c == '>' && avanzamento_ >= 2) stato_ = Stato::testo;
                else avanzamento_ = 0;
                // Counting up rather than matching exactly lets "]]]>" close the section as well.
                break;
        }
    }
    // The loop tests the flag before each byte, so a bound passed on the last byte of the block
    // shows only here.
    return !superato_;
}

}  // namespace orvanta
