// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/casodirete.h"

#include "engineersstudy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace modello;

namespace {

// The engineer's study of the model's tests, the feeder at 250 MVA at its weakest.
DatiStudio engineers_case()
{
    // The arguments are the factors c_max and c_min, which the block below shows as 1.05 and 0.95.
    DatiStudio d = engineers_study(1.05, 0.95);
    // In VA, the unit of the feeder's own value; the block writes it as 250 MVA.
    d.valore_min = 250e6;
    return d;
}

const std::string engineers_block = "Tervalon, caso di rete, versione 1\n"
                                    "tensione_nominale_kV = 0.4\n"
                                    "fattore_c_max = 1.05\n"
                                    "fattore_c_min = 0.95\n"
                                    "frequenza_Hz = 50\n"
                                    "rete_tensione_nominale_kV = 20\n"
                                    "rete_fattore_c = 1.1\n"
                                    "rete_potenza_cortocircuito_MVA = 500\n"
                                    "rete_potenza_cortocircuito_minima_MVA = 250\n"
                                    "rete_rapporto_X_R = 10\n"
                                    "trasformatore = sì\n"
                                    "trasformatore_potenza_nominale_kVA = 630\n"
                                    "trasformatore_tensione_cortocircuito_percento = 6\n"
                                    "trasformatore_perdite_rame_kW = 6.5\n"
                                    "trasformatore_tensione_lato_rete_kV = 20\n"
                                    "trasformatore_tensione_lato_guasto_kV = 0.4\n"
                                    "trasformatore_correzione_K_T = sì\n"
                                    "sezioni = 1\n"
                                    "sezione_1_R_Ohm_km = 0.0754\n"
                                    "sezione_1_X_Ohm_km = 0.08\n"
                                    "sezione_1_lunghezza_m = 30\n"
                                    "sezione_1_temperatura_finale_C = 160\n"
                                    "durata_T_k_s = 1\n"
                                    "ritardo_t_min_s = 0.02\n"
                                    "fine\n";

// The block with the line of `key` replaced by `line` (removed when empty).
std::string with_line(std::string text, const std::string &key, const std::string &line)
{
    // The line break before the key and " =" after it make the match a whole key: "trasformatore"
    // does not hit "trasformatore_potenza_nominale_kVA". The + 1 steps over that line break. The
    // key has to be in the text, since find would otherwise return npos and start would wrap to 0,
    // the heading line.
    const std::size_t start = text.find("\n" + key + " =") + 1;
    const std::size_t end = text.find('\n', start);
    // The old line goes with its line break. An empty `line` therefore leaves no blank line, and
    // the lines after it move up by one.
    text.replace(start, end - start + 1, line.empty() ? "" : line + "\n");
    return text;
}

// The block with `lines` added before "fine".
std::string with_added(std::string text, const std::string &lines)
{
    return text.insert(text.rfind("fine\n"), lines);
}

// Compares the whole text, so a change in key order, number format or spacing shows up here.
TEST(NetworkCase, IsWrittenOneDatumALine)
{
    EXPECT_EQ(testo_del_caso(engineers_case()), engineers_block);
}

// Starts from the literal block and not from the writer's output, so an error shared by writer and
// reader cannot cancel itself out.
TEST(NetworkCase, ReadsBackWhatItWrote)
{
    EXPECT_EQ(leggi_caso(engineers_block), engineers_case());
}

// The other choices of each datum, and the edges of what a case holds.
TEST(NetworkCase, EveryFormReadsBack)
{
    // The forms build on each other: `d` is changed and stored three times, so a later form keeps
    // what an earlier one set, such as the feeder given by its current.
    std::vector<DatiStudio> forms;
    DatiStudio d = engineers_case();
    // Now both feeder values are currents in A. The minimum has to change along with the main
    // value, because a case cannot mix a power with a current.
    d.rete.dato = DatoRete::I_kQ;
    d.rete.valore = 14.4e3;
    d.valore_min = 7.2e3;
    // The transformer's resistance now comes from a ratio instead of the copper losses.
    d.trasformatore->dato = DatoResistenza::x_r;
    d.trasformatore->valore = 5;
    d.trasformatore->correzione_K_T = false;
    forms.push_back(d);
    // No minimum, no transformer and no sections: the optional parts are all absent. With the
    // transformer gone the nominal voltage becomes the feeder's 20 kV.
    d.valore_min.reset();
    d.trasformatore.reset();
    d.U_n = 20e3;
    d.sezioni.clear();
    forms.push_back(d);
    // As many sections as a case may hold, so the highest section number is written and read too.
    d.sezioni.assign(sezioni_al_massimo,
                     {.R_1 = 0.125, .X_1 = 0.112, .lunghezza = 2.5, .theta_e = 250});
    d.T_k = 0.25;
    // Zero has to survive as a value and not be taken for a missing one.
    d.t_min = 0;
    forms.push_back(d);
    for (const DatiStudio &form : forms) {
        const std::string text = testo_del_caso(form);
        EXPECT_EQ(leggi_caso(text), form) << text;
        // Writing what was read must give the same text, so a block copied back and forth does not
        // drift.
        EXPECT_EQ(testo_del_caso(leggi_caso(text)), text);
    }
}

// What a person's document or another system may do to a block it keeps.
TEST(NetworkCase, ReadsTheBlockAsADocumentKeepsIt)
{
    // Every line break becomes CR LF, as on Windows.
    std::string crlf;
    for (const char c : engineers_block)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(leggi_caso(crlf), engineers_case());
    // The three bytes are the UTF-8 byte order mark, which some editors put at the start of a
    // text.
    EXPECT_EQ(leggi_caso("\xEF\xBB\xBF" + engineers_block), engineers_case());
    // Blank lines around the block and blanks before its heading do not count.
    EXPECT_EQ(leggi_caso("\n\n  " + engineers_block + "\n\n"), engineers_case());
    // Without the last line end, with blanks around key and value, in another order.
    std::string loose = with_line(engineers_block, "frequenza_Hz", "\tfrequenza_Hz=  50 ");
    // The delay is taken out near the end and put back right after the heading, with a blank line
    // behind it, which shows that the keys may come in any order.
    loose = with_line(loose, "ritardo_t_min_s", "");
    loose.insert(loose.find('\n') + 1, "ritardo_t_min_s = 0.02\n\n");
    // Drops the line break after "fine", so the text ends with the word itself.
    loose.pop_back();
    EXPECT_EQ(leggi_caso(loose), engineers_case());
}

// One text to refuse, with the line number and the start of the message expected for it.
struct Hostile {
    std::string name;
    // A function rather than a string, so a text, such as the one of a megabyte, is built only
    // when its case runs.
    std::function<std::string()> text;
    std::size_t line; // 0: the whole text
    // Compared as a prefix, so it may stop before the message does.
    std::string message;
};

class HostileCase : public testing::TestWithParam<Hostile>
{ };

const Hostile hostile_cases[] = {
    {"Empty", [] { return std::string(); }, 0, "il testo è vuoto"},
    {"BlanksOnly", [] { return std::string(" \r\n\t\n"); }, 0, "il testo è vuoto"},
    {"Oversized",
     [] {
         // The padding brings the text to one byte more than the limit. It consists of blanks
         // only, so the length is what gets it refused.
         return engineers_block
             + std::string(caso_byte_al_massimo - engineers_block.size() + 1, ' ');
     },
     0, "il testo è troppo lungo per un caso di rete: più di 8192 byte."},
    {"AMegabyteOfDigits", [] { return std::string(1 << 20, '1'); }, 0, "il testo è troppo lungo"},
    {"TooManyLines", [] { return engineers_block.substr(0, 35) + std::string(100, '\n'); }, 101,
     "riga 101: il testo ha più di 100 righe"},
    {"LineTooLong",
     [] { return with_added(engineers_block, "frequenza_Hz = " + std::string(190, '5') + "\n"); },
     25, "riga 25: è lunga 205 byte, al massimo 200."},
    {"TruncatedBeforeTheEnd",
     [] { return engineers_block.substr(0, engineers_block.rfind("fine")); }, 25,
     "riga 25: il caso finisce senza la riga «fine»: è troncato."},
    {"TruncatedInAValue",
     [] { return engineers_block.substr(0, engineers_block.find("0.0754") + 3); }, 19,
     "riga 19: il caso finisce senza la riga «fine»"},
    {"NotACase", [] { return std::string("R = 0.1\nL = 0.001\n"); }, 1,
     "riga 1: non è l'inizio di un caso di rete: la prima riga deve essere «Tervalon, caso di "
     "rete, versione 1»."},
    {"AnotherVersion",
     [] { return "Tervalon, caso di rete, versione 2" + engineers_block.substr(34); }, 1,
     "riga 1: la versione «2» del caso non è nota: questo programma legge la versione 1."},
    {"AnotherVersionWithControlCharacters",
     [] {
         // The bytes are U+202E, which reverses the direction of the text after it, so the message
         // must not quote the version. The literal is split before "2" because the hexadecimal
         // escape would otherwise take the digit in.
         return "Tervalon, caso di rete, versione \xE2\x80\xAE"
                "2"
             + engineers_block.substr(34);
     },
     1, "riga 1: la versione del caso non è nota"},
    {"DuplicatedKey", [] { return with_added(engineers_block, "fattore_c_max = 1.1\n"); }, 25,
     "riga 25: la chiave «fattore_c_max» c'è già alla riga 3."},
    {"UnknownKey", [] { return with_added(engineers_block, "colore = rosso\n"); }, 25,
     "riga 25: la chiave «colore» non è tra quelle di un caso di rete."},
    {"UnknownKeyNotShown", [] { return with_added(engineers_block, "chiave\xE2\x80\x8B = 1\n"); },
     25, "riga 25: la chiave non è tra quelle di un caso di rete."},
    {"SeventhSection", [] { return with_added(engineers_block, "sezione_7_R_Ohm_km = 1\n"); }, 25,
     "riga 25: la chiave «sezione_7_R_Ohm_km» non è tra"},
    {"NotANumber", [] { return with_line(engineers_block, "frequenza_Hz", "frequenza_Hz = nan"); },
     5, "riga 5: il valore di «frequenza_Hz» non è un numero finito."},
    {"Infinity", [] { return with_line(engineers_block, "fattore_c_max", "fattore_c_max = -inf"); },
     3, "riga 3: il valore di «fattore_c_max» non è un numero finito."},
    {"HugeExponent",
     [] { return with_line(engineers_block, "frequenza_Hz", "frequenza_Hz = 1e999"); }, 5,
     "riga 5: il valore di «frequenza_Hz» è fuori dall'intervallo dei numeri rappresentabili."},
    {"TinyExponent",
     [] { return with_line(engineers_block, "frequenza_Hz", "frequenza_Hz = 1e-999"); }, 5,
     "riga 5: il valore di «frequenza_Hz» è fuori dall'intervallo"},
    // Finite, but 1e306 kV would overflow once in volts.
    {"BeyondTheBound",
     [] {
         return with_line(engineers_block, "tensione_nominale_kV", "tensione_nominale_kV = 1e306");
     },
     2, "riga 2: il valore di «tensione_nominale_kV» supera in modulo 1e12."},
    {"DecimalComma",
     [] {
         // Numbers use the decimal point whatever the locale, so a comma is refused instead of
         // being read as 0.
         return with_line(engineers_block, "tensione_nominale_kV", "tensione_nominale_kV = 0,4");
     },
     2, "riga 2: il valore di «tensione_nominale_kV» non è un numero."},
    {"HexadecimalNumber",
     [] { return with_line(engineers_block, "frequenza_Hz", "frequenza_Hz = 0x32"); }, 5,
     "riga 5: il valore di «frequenza_Hz» non è un numero."},
    {"ControlCharacter",
     [] {
         // Split for the same reason as the version above: "\x010" would be the single character
         // 0x10.
         return with_line(engineers_block, "frequenza_Hz",
                          "frequenza_Hz = 5\x01"
                          "0");
     },
     5, "riga 5: contiene un carattere di controllo (codice esadecimale 1)."},
    {"NulByte",
     [] {
         // The length is given because a literal without it ends at the first NUL: 16 characters
         // and the NUL make 17.
         return with_line(engineers_block, "frequenza_Hz", std::string("frequenza_Hz = 5\0", 17));
     },
     5, "riga 5: contiene un carattere di controllo (codice esadecimale 0)."},
    {"CarriageReturnInsideALine",
     [] { return with_line(engineers_block, "frequenza_Hz", "frequenza_Hz = 50\rfine"); }, 5,
     "riga 5: contiene un carattere di controllo (codice esadecimale d)."},
    {"NoEqualsSign", [] { return with_line(engineers_block, "frequenza_Hz", "frequenza_Hz 50"); },
     5, "riga 5: manca il segno «=» tra la chiave e il valore."},
    {"NoKey", [] { return with_line(engineers_block, "frequenza_Hz", " = 50"); }, 5,
     "riga 5: manca la chiave prima del segno «=»."},
    {"NoValue", [] { return with_line(engineers_block, "frequenza_Hz", "frequenza_Hz ="); }, 5,
     "riga 5: manca il valore di «frequenza_Hz»."},
    {"MissingKey", [] { return with_line(engineers_block, "fattore_c_min", ""); }, 24,
     "riga 24: manca la chiave «fattore_c_min»."},
    {"BothFormsOfTheFeeder",
     [] { return with_added(engineers_block, "rete_corrente_cortocircuito_kA = 14\n"); }, 25,
     "riga 25: «rete_potenza_cortocircuito_MVA» e «rete_corrente_cortocircuito_kA» si escludono"},
    {"NoFormOfTheFeeder",
     [] { return with_line(engineers_block, "rete_potenza_cortocircuito_MVA", ""); }, 24,
     "riga 24: manca la chiave «rete_potenza_cortocircuito_MVA» o "
     "«rete_corrente_cortocircuito_kA»."},
    {"WeakestFeederOfTheOtherForm",
     [] {
         return with_line(engineers_block, "rete_potenza_cortocircuito_minima_MVA",
                          "rete_corrente_cortocircuito_minima_kA = 7");
     },
     9,
     "riga 9: «rete_corrente_cortocircuito_minima_kA» non va con «rete_potenza_cortocircuito_MVA»"},
    {"TransformerDataWithoutTransformer",
     [] { return with_line(engineers_block, "trasformatore", "trasformatore = no"); }, 12,
     "riga 12: «trasformatore_potenza_nominale_kVA» vale solo con «trasformatore = sì»."},
    {"ChoiceWithoutItsAccent",
     [] { return with_line(engineers_block, "trasformatore", "trasformatore = si"); }, 11,
     "riga 11: il valore di «trasformatore» deve essere «sì» o «no»."},
    {"SevenSectionsCounted", [] { return with_line(engineers_block, "sezioni", "sezioni = 7"); },
     18, "riga 18: il valore di «sezioni» deve essere un numero intero da 0 a 6."},
    {"HalfASection", [] { return with_line(engineers_block, "sezioni", "sezioni = 1.5"); }, 18,
     "riga 18: il valore di «sezioni» deve essere un numero intero"},
    {"SectionBeyondTheCount", [] { return with_line(engineers_block, "sezioni", "sezioni = 0"); },
     19, "riga 19: «sezione_1_R_Ohm_km» è di una sezione oltre le «sezioni = 0»."},
    {"SectionMissingAValue", [] { return with_line(engineers_block, "sezione_1_X_Ohm_km", ""); },
     24, "riga 24: manca la chiave «sezione_1_X_Ohm_km»."},
    {"TextAfterTheEnd", [] { return engineers_block + "nota: quadro principale\n"; }, 26,
     "riga 26: c'è testo dopo la riga «fine»."},
    {"PastedTwice", [] { return engineers_block + engineers_block; }, 26,
     "riga 26: c'è testo dopo la riga «fine»."},
};

// Catches the exception by hand, because EXPECT_THROW would check its type but not the line and
// the message.
TEST_P(HostileCase, IsRefusedNamingTheLine)
{
    const Hostile &hostile = GetParam();
    try {
        leggi_caso(hostile.text());
        // Reached only if leggi_caso returned without throwing.
        FAIL() << "accepted";
    } catch (const CasoNonValido &error) {
        // The number is 0 when the refusal concerns the whole text, as for an empty or an
        // oversized one.
        EXPECT_EQ(error.riga(), hostile.line);
        const std::string what = error.what();
        // rfind from position 0 can match only at the start, so this is a prefix test; `what` is
        // printed when it fails.
        EXPECT_EQ(what.rfind(hostile.message, 0), 0u) << what;
        if (hostile.line != 0) {
            // The line number in the message has to agree with riga(), since a user reads the one
            // and a program the other.
            EXPECT_EQ(what.rfind("riga " + std::to_string(hostile.line) + ": ", 0), 0u);
        }
        // Keeps a message short however long the refused text is, so long input cannot be quoted
        // back whole.
        EXPECT_LT(what.size(), 300u);
    }
}

INSTANTIATE_TEST_SUITE_P(NetworkCase, HostileCase, testing::ValuesIn(hostile_cases),
                         [](const testing::TestParamInfo<Hostile> &info) {
                             // Used as the test's name, so the case names hold only letters and
                             // digits and must not repeat.
                             return info.param.name;
                         });

} // namespace
