/*
 * Holds the texts of the load step by key and copies them, converted, into the settings record.
 * Storing a text also marks its key as read, and fillSettings moves only marked keys, so it can
 * run on a partly finished load. It first fills the members named in the key rows, then the values
 * that need a rule of their own.
 */
#include "core/SettingTexts.h"

#include "core/SettingValues.h"
#include "core/Settings.h"

#include <variant>

namespace vardelto {

SettingTexts::SettingTexts()
    : m_texts(loadStepKeys().size())
    , m_read(loadStepKeys().size()) {}

// The id's number is the index, so the load step ids must stay at the start of the enum without
// gaps; at() throws std::out_of_range for an id beyond them.
void SettingTexts::set(SettingId id, const QString& text) {
    m_texts.at(static_cast<std::size_t>(id)) = text;
    m_read.at(static_cast<std::size_t>(id)) = true;
}

bool SettingTexts::wasRead(SettingId id) const {
    return m_read.at(static_cast<std::size_t>(id));
}

const QString& SettingTexts::text(SettingId id) const {
    return m_texts.at(static_cast<std::size_t>(id));
}

bool SettingTexts::flag(SettingId id) const {
    return flagValue(text(id));
}

int SettingTexts::integer(SettingId id) const {
    return integerValue(text(id), settingKey(id).fallback);
}

double SettingTexts::real(SettingId id) const {
    return realValue(text(id), settingKey(id).fallback);
}

namespace {

// Joins the lambdas into one callable, so that std::visit picks the one matching the member
// pointer's type.
template <typename... Assign> struct Assignments : Assign... { using Assign::operator()...; };
template <typename... Assign> Assignments(Assign...) -> Assignments<Assign...>;

// The values that no single row holds: they follow from a key and a rule, or from several keys.
void fillWorkedOutSettings(Settings& s, const SettingTexts& t) {
    using Id = SettingId;
    if (t.wasRead(Id::ConnectionString))
        s.UseSQLServer = namesServerBackEnd(t.text(Id::ConnectionString));
    // The fifth text comes last in reading order, so once it is there the other four are too.
    if (t.wasRead(Id::KisiyeGoreTusDizini5)) {
        s.KisiyeGoreTusDizinleri = {
            t.text(Id::KisiyeGoreTusDizini1), t.text(Id::KisiyeGoreTusDizini2),
            t.text(Id::KisiyeGoreTusDizini3), t.text(Id::KisiyeGoreTusDizini4),
            t.text(Id::KisiyeGoreTusDizini5)};
    }
    if (t.wasRead(Id::dpi)) {
        const int resolution = t.integer(Id::dpi);
        s.dpi = resolution == 0 ? 300 : resolution;
    }
    if (t.wasRead(Id::AktarimTusuSecimi)) {
        const int hotkey = t.integer(Id::AktarimTusuSecimi);
        // 3 stays 3, while 4 and above become 0.
        s.AktarimTusuSecimi = hotkey > 3 ? 0 : hotkey;
    }
    // A stored 85 becomes 0.85; an integer division would give 0.
    if (t.wasRead(Id::MinScore))
        s.MinScore = t.integer(Id::MinScore) / 100.0;
    // Looks at the record, not the texts, so OtelCStr must be filled before this runs.
    if (t.wasRead(Id::GiristeKullaniciSor))
        s.GiristeKullaniciSor = t.flag(Id::GiristeKullaniciSor) && !s.OtelCStr.isEmpty();
}

} // namespace

void fillSettings(Settings& s, const SettingTexts& t) {
    for (const SettingKey& key : loadStepKeys()) {
        if (!t.wasRead(key.id))
            continue;
        std::visit(Assignments{
                       [](std::monostate) {},
                       [&](bool Settings::*member) { s.*member = t.flag(key.id); },
                       [&](int Settings::*member) { s.*member = t.integer(key.id); },
                       [&](double Settings::*member) { s.*member = t.real(key.id); },
                       [&](QString Settings::*member) { s.*member = t.text(key.id); },
                   },
                   key.to);
    }
    fillWorkedOutSettings(s, t);
}

QString scannerStatusText(const Settings& s) {
    return QStringLiteral("Seçili Tarayıcı : ") + s.SeciliTarayici +
           QStringLiteral(" Çözünürlük : ") + QString::number(s.dpi);
}

} // namespace vardelto
