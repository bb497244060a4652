// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/casodirete.h"

#include "model/testonumeri.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace modello {

// Writes a study's data as a block of "chiave = valore" lines and reads such a block back.
// testo_del_caso scales each datum to the unit of its key and appends the lines in a fixed order.
// leggi_caso first builds a Lettore, which checks the whole text line by line and keeps each value
// as raw text under its key, then asks it for the values by key and scales them back. Faults of
// form are therefore reported before missing keys, bad numbers and keys that exclude each other. A
// key has to agree in three places: the writer, the reader and chiavi_note.
const char *const intestazione_caso = "Tervalon, caso di rete, versione 1";

namespace {

// The header without its number, by which leggi_riga tells a block of another version from a text
// that is no case at all.
constexpr std::string_view prefisso_versione = "Tervalon, caso di rete, versione ";
// Compared with the value in the key's own unit, before leggi_caso scales it; 1e12 itself still
// passes.
constexpr double modulo_massimo = 1e12;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The keys, in the order the block is written.
constexpr const char *U_n = "tensione_nominale_kV";
constexpr const char *c_max = "fattore_c_max";
constexpr const char *c_min = "fattore_c_min";
constexpr const char *f = "frequenza_Hz";
constexpr const char *U_nQ = "rete_tensione_nominale_kV";
constexpr const char *c_Q = "rete_fattore_c";
constexpr const char *S_kQ = "rete_potenza_cortocircuito_MVA";
constexpr const char *I_kQ = "rete_corrente_cortocircuito_kA";
constexpr const char *S_kQ_min = "rete_potenza_cortocircuito_minima_MVA";
constexpr const char *I_kQ_min = "rete_corrente_cortocircuito_minima_kA";
constexpr const char *x_r_Q = "rete_rapporto_X_R";
constexpr const char *trasformatore = "trasformatore";
constexpr const char *S_rT = "trasformatore_potenza_nominale_kVA";
constexpr const char *u_kr = "trasformatore_tensione_cortocircuito_percento";
constexpr const char *P_krT = "trasformatore_perdite_rame_kW";
constexpr const char *x_r_T = "trasformatore_rapporto_X_R";
constexpr const char *U_rTHV = "trasformatore_tensione_lato_rete_kV";
constexpr const char *U_rTLV = "trasformatore_tensione_lato_guasto_kV";
constexpr const char *K_T = "trasformatore_correzione_K_T";
constexpr const char *sezioni = "sezioni";
constexpr const char *T_k = "durata_T_k_s";
constexpr const char *t_min = "ritardo_t_min_s";
// The position here is the index that testo_del_caso and leggi_caso pass as 0 to 3, so reordering
// the names would swap the data of a section.
constexpr std::array<const char *, 4> di_sezione{"R_Ohm_km", "X_Ohm_km", "lunghezza_m",
                                                 "temperatura_finale_C"};
// The keys leggi_caso refuses when there is no transformer; one left out of this list would be
// ignored silently in that case.
constexpr std::array<const char *, 7> del_trasformatore{S_rT,   u_kr,   P_krT, x_r_T,
                                                        U_rTHV, U_rTLV, K_T};

// Sections count from 1 and the data from 0: (2, 0) gives "sezione_2_R_Ohm_km".
std::string chiave_di_sezione(std::size_t numero, std::size_t quale)
{
    return "sezione_" + std::to_string(numero) + "_" + di_sezione[quale];
}

// The list is built at the first call and shared afterwards. It holds 22 fixed keys and four for
// each possible section, so with six sections 22 + 6 * 4 = 46.
const std::vector<std::string> &chiavi_note()
{
    static const std::vector<std::string> chiavi = [] {
        std::vector<std::string> tutte{U_n,  c_max,   c_min,    f,        U_nQ,   c_Q,
                                       S_kQ, I_kQ,    S_kQ_min, I_kQ_min, x_r_Q,  trasformatore,
                                       S_rT, u_kr,    P_krT,    x_r_T,    U_rTHV, U_rTLV,
                                       K_T,  sezioni, T_k,      t_min};
        for (std::size_t n = 1; n <= sezioni_al_massimo; ++n)
            for (std::size_t k = 0; k < di_sezione.size(); ++k)
                tutte.push_back(chiave_di_sezione(n, k));
        return tutte;
    }();
    return chiavi;
}

std::string riga_testo(std::size_t riga)
{
    return "riga " + std::to_string(riga) + ": ";
}

// «text», for a text short and plain enough to be shown as it is; otherwise
// nothing, so that no control, invisible or malformed character reaches a message.
std::string citato(std::string_view testo)
{
    if (testo.empty() || testo.size() > 40)
        return {};
    // A byte of a multibyte UTF-8 character is refused whether char is signed or not: it is
    // negative in the first case and above 0x7E in the second.
    for (const char c : testo)
        if (c < 0x20 || c > 0x7E)
            return {};
    return "«" + std::string(testo) + "»";
}

// Trims blanks and tabs at both ends and keeps those inside. The result is a view into the same
// characters, not a copy.
std::string_view senza_spazi(std::string_view testo)
{
    constexpr std::string_view spazi = " \t";
    const std::size_t inizio = testo.find_first_not_of(spazi);
    if (inizio == std::string_view::npos)
        return {};
    // For "  a b " the first character kept is at 2 and the last at 4, so the length is 4 - 2 + 1
    // = 3.
    return testo.substr(inizio, testo.find_last_not_of(spazi) - inizio + 1);
}

// The value is a view into the text given to the Lettore, which must outlive it; leggi_caso uses
// its Lettore only while its own argument is in use.
struct Letto {
    std::string_view valore;
    std::size_t riga = 0;
};

// The lines of a block, checked one at a time: header, "chiave = valore"
// lines, "fine".
class Lettore
{
public:
    explicit Lettore(std::string_view testo);

    bool c_e(const std::string &chiave) const { return letti.count(chiave) != 0; }
    // The key must be present, since at() throws std::out_of_range otherwise; callers ask c_e or
    // read the value first.
    std::size_t riga_di(const std::string &chiave) const { return letti.at(chiave).riga; }
    std::size_t riga_fine() const { return fine; }

    // Being noreturn, it lets scelta end on a call to it without returning a value.
    [[noreturn]] void rifiuta(std::size_t riga, const std::string &motivo) const
    {
        throw CasoNonValido(riga, riga_testo(riga) + motivo);
    }
    // A missing key has no line of its own, so the refusal points at the line of "fine", before
    // which it should have come.
    void richiedi(const std::string &chiave) const
    {
        if (!c_e(chiave))
            rifiuta(fine, "manca la chiave «" + chiave + "».");
    }
    double numero(const std::string &chiave) const;
    bool scelta(const std::string &chiave) const;
    // Only absence gives an empty optional; a key that is there with a bad value is still refused
    // by numero.
    std::optional<double> facoltativo(const std::string &chiave) const
    {
        return c_e(chiave) ? std::optional(numero(chiave)) : std::nullopt;
    }

private:
    void leggi_riga(std::string_view riga, std::size_t numero);

    // The transparent comparison lets leggi_riga look a key up by string_view without building a
    // string.
    std::map<std::string, Letto, std::less<>> letti;
    bool intestazione = false;
    // Line of "fine". Lines count from 1, so 0 means that it has not been met yet.
    std::size_t fine = 0;
};

Lettore::Lettore(std::string_view testo)
{
    // Checked before anything else, so that the work done on the text is bounded.
    if (testo.size() > caso_byte_al_massimo)
        throw CasoNonValido(0, "il testo è troppo lungo per un caso di rete: più di "
                                   + std::to_string(caso_byte_al_massimo) + " byte.");
    // substr shortens a count that passes the end, so a text of fewer than three bytes is compared
    // without harm.
    if (testo.substr(0, byte_order_mark.size()) == byte_order_mark)
        testo.remove_prefix(byte_order_mark.size());
    if (testo.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw CasoNonValido(0, "il testo è vuoto: non contiene un caso di rete.");

    std::size_t numero = 0;
    std::size_t inizio = 0;
    // Equality lets the empty line after a final newline through: it is counted like the others
    // and leggi_riga skips it.
    while (inizio <= testo.size()) {
        const std::size_t a_capo = testo.find('\n', inizio);
        const std::size_t termine = a_capo == std::string_view::npos ? testo.size() : a_capo;
        ++numero;
        if (numero > caso_righe_al_massimo)
            rifiuta(numero,
                    "il testo ha più di " + std::to_string(caso_righe_al_massimo)
                        + " righe: non è un caso di rete.");
        std::string_view riga = testo.substr(inizio, termine - inizio);
        // CRLF as LF; any other carriage return is a control character.
        if (!riga.empty() && riga.back() == '\r')
            riga.remove_suffix(1);
        leggi_riga(riga, numero);
        if (a_capo == std::string_view::npos)
            break;
        inizio = a_capo + 1;
    }
    if (fine == 0)
        rifiuta(numero, "il caso finisce senza la riga «fine»: è troncato.");
}

// Takes one line through the states of the block: before the header, among the keys, after "fine".
// Length and control characters are checked first, in whatever state, while blank lines are
// skipped in all three.
void Lettore::leggi_riga(std::string_view riga, std::size_t numero)
{
    if (riga.size() > caso_riga_al_massimo)
        rifiuta(numero,
                "è lunga " + std::to_string(riga.size()) + " byte, al massimo "
                    + std::to_string(caso_riga_al_massimo) + ".");
    // Tabs pass, and so do bytes from 0x80 up, which the "ì" of "sì" needs.
    for (const char c : riga) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            // to_chars writes no terminating zero, so the string is built from the start and the
            // end it returns; a byte takes at most two digits, as 1b for 27.
            std::array<char, 8> codice{};
            const auto scritto
                = std::to_chars(codice.data(), codice.data() + codice.size(), byte, 16);
            rifiuta(numero,
                    "contiene un carattere di controllo (codice esadecimale "
                        + std::string(codice.data(), scritto.ptr) + ").");
        }
    }
    const std::string_view testo = senza_spazi(riga);
    if (testo.empty())
        return;
    if (fine != 0)
        rifiuta(numero, "c'è testo dopo la riga «fine».");
    if (!intestazione) {
        if (testo == intestazione_caso) {
            intestazione = true;
            return;
        }
        if (testo.substr(0, prefisso_versione.size()) == prefisso_versione) {
            // When the version cannot be quoted, citato gives an empty string and the message
            // leaves out both the version and the blank after it.
            const std::string versione = citato(testo.substr(prefisso_versione.size()));
            rifiuta(numero,
                    "la versione " + versione + (versione.empty() ? "" : " ")
                        + "del caso non è nota: questo programma legge la versione 1.");
        }
        rifiuta(numero,
                std::string("non è l'inizio di un caso di rete: la prima riga deve "
                            "essere «")
                    + intestazione_caso + "».");
    }
    if (testo == "fine") {
        fine = numero;
        return;
    }
    // The first "=" divides the line. A later one stays in the value, where numero or scelta
    // refuses it.
    const std::size_t uguale = testo.find('=');
    if (uguale == std::string_view::npos)
        rifiuta(numero, "manca il segno «=» tra la chiave e il valore.");
    const std::string_view chiave = senza_spazi(testo.substr(0, uguale));
    const std::string_view valore = senza_spazi(testo.substr(uguale + 1));
    if (chiave.empty())
        rifiuta(numero, "manca la chiave prima del segno «=».");
    const std::vector<std::string> &note = chiavi_note();
    bool nota = false;
    for (const std::string &k : note)
        nota = nota || k == chiave;
    if (!nota) {
        const std::string nome = citato(chiave);
        rifiuta(numero,
                "la chiave " + nome + (nome.empty() ? "" : " ")
                    + "non è tra quelle di un caso di rete.");
    }
    // A repeated key is refused even with the same value, so neither of the two lines silently
    // wins.
    if (const auto gia = letti.find(chiave); gia != letti.end())
        rifiuta(numero,
                "la chiave «" + std::string(chiave) + "» c'è già alla riga "
                    + std::to_string(gia->second.riga) + ".");
    if (valore.empty())
        rifiuta(numero, "manca il valore di «" + std::string(chiave) + "».");
    letti.emplace(std::string(chiave), Letto{valore, numero});
}

// Converts the stored text on demand, so a bad number is reported when leggi_caso asks for it, not
// in line order.
double Lettore::numero(const std::string &chiave) const
{
    richiedi(chiave);
    const Letto &letto = letti.at(chiave);
    double valore = 0;
    const auto [fine_lettura, errore] = leggi_double(letto.valore, valore);
    const std::string di = "il valore di «" + chiave + "» ";
    // Overflow or underflow is reported as such only if the number takes up the whole value; with
    // text after it, the next check refuses it as no number.
    if (errore == std::errc::result_out_of_range
        && fine_lettura == letto.valore.data() + letto.valore.size())
        rifiuta(letto.riga, di + "è fuori dall'intervallo dei numeri rappresentabili.");
    // The end is compared too, so that "0.4 kV" is not read as 0.4.
    if (errore != std::errc{} || fine_lettura != letto.valore.data() + letto.valore.size())
        rifiuta(letto.riga, di + "non è un numero.");
    // This has to stand apart from the bound on the magnitude: a NaN compares false with it and
    // would pass.
    if (!std::isfinite(valore))
        rifiuta(letto.riga, di + "non è un numero finito.");
    if (std::fabs(valore) > modulo_massimo)
        rifiuta(letto.riga, di + "supera in modulo 1e12.");
    return valore;
}

bool Lettore::scelta(const std::string &chiave) const
{
    richiedi(chiave);
    const Letto &letto = letti.at(chiave);
    // The comparison is exact, byte by byte: "si" and "Sì" are both refused.
    if (letto.valore == "sì")
        return true;
    if (letto.valore == "no")
        return false;
    rifiuta(letto.riga, "il valore di «" + chiave + "» deve essere «sì» o «no».");
}

} // namespace

// The message is kept as it comes; the "riga n: " at its start is put there by Lettore::rifiuta,
// not here.
CasoNonValido::CasoNonValido(std::size_t riga, const std::string &motivo)
    : std::runtime_error(motivo)
    , numero(riga)
{ }

std::string testo_del_caso(const DatiStudio &d)
{
    std::string testo = std::string(intestazione_caso) + "\n";
    const auto riga = [&testo](const std::string &chiave, const std::string &valore) {
        testo += chiave + " = " + valore + "\n";
    };
    const auto numero
        = [&riga](const std::string &chiave, double valore) { riga(chiave, testo_breve(valore)); };
    const auto scelta
        = [&riga](const std::string &chiave, bool si) { riga(chiave, si ? "sì" : "no"); };
    numero(U_n, d.U_n / 1e3);
    numero(c_max, d.c_max);
    numero(c_min, d.c_min);
    numero(f, d.f);
    numero(U_nQ, d.rete.U_nQ / 1e3);
    numero(c_Q, d.rete.c_Q);
    const bool potenza = d.rete.dato == DatoRete::S_kQ;
    // MVA for a power and kA for a current: 500e6 VA is written as 500, and 10000 A as 10.
    const double scala_rete = potenza ? 1e6 : 1e3;
    numero(potenza ? S_kQ : I_kQ, d.rete.valore / scala_rete);
    // The minimum has no kind of its own: it follows that of the maximum, in key and in scale.
    if (d.valore_min)
        numero(potenza ? S_kQ_min : I_kQ_min, *d.valore_min / scala_rete);
    numero(x_r_Q, d.rete.x_r);
    scelta(trasformatore, d.trasformatore.has_value());
    if (d.trasformatore) {
        const Trasformatore &t = *d.trasformatore;
        numero(S_rT, t.S_rT / 1e3);
        numero(u_kr, t.u_kr);
        // Just one of the two keys is written, since leggi_caso refuses a block with both.
        if (t.dato == DatoResistenza::P_krT)
            numero(P_krT, t.valore / 1e3);
        else
            numero(x_r_T, t.valore);
        numero(U_rTHV, t.U_rTHV / 1e3);
        numero(U_rTLV, t.U_rTLV / 1e3);
        scelta(K_T, t.correzione_K_T);
    }
    // More sections than sezioni_al_massimo would give a block that leggi_caso refuses.
    riga(sezioni, std::to_string(d.sezioni.size()));
    for (std::size_t n = 1; n <= d.sezioni.size(); ++n) {
        const Sezione &s = d.sezioni[n - 1];
        numero(chiave_di_sezione(n, 0), s.R_1);
        numero(chiave_di_sezione(n, 1), s.X_1);
        // The study holds the length in km and the key is in metres: 0.25 becomes 250.
        numero(chiave_di_sezione(n, 2), s.lunghezza * 1e3);
        numero(chiave_di_sezione(n, 3), s.theta_e);
    }
    numero(T_k, d.T_k);
    numero(t_min, d.t_min);
    return testo + "fine\n";
}

DatiStudio leggi_caso(std::string_view testo)
{
    const Lettore l(testo);
    // Two keys of which the case takes one.
    const auto una_delle_due = [&l](const char *prima, const char *seconda) {
        if (l.c_e(prima) && l.c_e(seconda))
            l.rifiuta(std::max(l.riga_di(prima), l.riga_di(seconda)),
                      std::string("«") + prima + "» e «" + seconda + "» si escludono: il caso ne "
                          + "prende una.");
        if (!l.c_e(prima) && !l.c_e(seconda))
            l.rifiuta(l.riga_fine(),
                      std::string("manca la chiave «") + prima + "» o «" + seconda + "».");
        return l.c_e(prima);
    };

    DatiStudio d;
    d.U_n = l.numero(U_n) * 1e3;
    d.c_max = l.numero(c_max);
    d.c_min = l.numero(c_min);
    d.f = l.numero(f);
    d.rete.U_nQ = l.numero(U_nQ) * 1e3;
    d.rete.c_Q = l.numero(c_Q);
    const bool potenza = una_delle_due(S_kQ, I_kQ);
    d.rete.dato = potenza ? DatoRete::S_kQ : DatoRete::I_kQ;
    const double scala_rete = potenza ? 1e6 : 1e3;
    d.rete.valore = l.numero(potenza ? S_kQ : I_kQ) * scala_rete;
    // The smallest is of the kind of the largest.
    const char *altro_minimo = potenza ? I_kQ_min : S_kQ_min;
    // Without this check a minimum of the other kind would be dropped and the study would run
    // without it.
    if (l.c_e(altro_minimo))
        l.rifiuta(l.riga_di(altro_minimo),
                  std::string("«") + altro_minimo + "» non va con «" + (potenza ? S_kQ : I_kQ)
                      + "»: il valore minimo della rete è dello stesso tipo del massimo.");
    if (const std::optional<double> minimo = l.facoltativo(potenza ? S_kQ_min : I_kQ_min))
        d.valore_min = *minimo * scala_rete;
    d.rete.x_r = l.numero(x_r_Q);

    if (l.scelta(trasformatore)) {
        Trasformatore t;
        t.S_rT = l.numero(S_rT) * 1e3;
        t.u_kr = l.numero(u_kr);
        const bool perdite = una_delle_due(P_krT, x_r_T);
        t.dato = perdite ? DatoResistenza::P_krT : DatoResistenza::x_r;
        t.valore = perdite ? l.numero(P_krT) * 1e3 : l.numero(x_r_T);
        t.U_rTHV = l.numero(U_rTHV) * 1e3;
        t.U_rTLV = l.numero(U_rTLV) * 1e3;
        t.correzione_K_T = l.scelta(K_T);
        d.trasformatore = t;
    } else {
        // Transformer data beside "trasformatore = no" contradict it, so they are refused rather
        // than ignored.
        for (const char *chiave : del_trasformatore)
            if (l.c_e(chiave))
                l.rifiuta(l.riga_di(chiave),
                          std::string("«") + chiave + "» vale solo con «trasformatore = sì».");
    }

    const double quante = l.numero(sezioni);
    // The range is settled before the conversion to size_t, which is undefined for a double that
    // does not fit. 2.5 differs from its floor, 2, and is refused.
    if (!(quante >= 0 && quante <= static_cast<double>(sezioni_al_massimo))
        || quante != std::floor(quante))
        l.rifiuta(l.riga_di(sezioni),
                  "il valore di «sezioni» deve essere un numero intero da 0 a "
                      + std::to_string(sezioni_al_massimo) + ".");
    const auto n_sezioni = static_cast<std::size_t>(quante);
    // Runs to the maximum and not to n_sezioni, to find the keys of sections beyond the declared
    // ones: with "sezioni = 2", "sezione_3_R_Ohm_km" is refused.
    for (std::size_t n = 1; n <= sezioni_al_massimo; ++n) {
        for (std::size_t k = 0; k < di_sezione.size(); ++k) {
            const std::string chiave = chiave_di_sezione(n, k);
            if (n > n_sezioni && l.c_e(chiave))
                l.rifiuta(l.riga_di(chiave),
                          "«" + chiave + "» è di una sezione oltre le «sezioni = "
                              + std::to_string(n_sezioni) + "».");
        }
        if (n > n_sezioni)
            continue;
        // Members in braces are evaluated in order, so if several keys of a section are missing
        // the first in this order is reported.
        d.sezioni.push_back({.R_1 = l.numero(chiave_di_sezione(n, 0)),
                             .X_1 = l.numero(chiave_di_sezione(n, 1)),
                             .lunghezza = l.numero(chiave_di_sezione(n, 2)) / 1e3,
                             .theta_e = l.numero(chiave_di_sezione(n, 3))});
    }
    d.T_k = l.numero(T_k);
    d.t_min = l.numero(t_min);
    return d;
}

} // namespace modello
