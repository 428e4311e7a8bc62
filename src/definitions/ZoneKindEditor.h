#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace vardelto {

struct AppContext;

// The three tables of a machine-readable-zone kind in BarkodluKimlikTanim.cfg.
enum class ZoneKindSection { Fields, Defaults, Patterns };

// "<kind> Alan Tanimlari", "<kind> DEFAULTS", "<kind> Patterns".
QString zoneKindSectionName(const QString& kind, ZoneKindSection which);
// The keys offered for a table, and written empty into the tables of a new kind.
const QStringList& zoneKindKeyChoices(ZoneKindSection which);

// The edits of the structured editor of zone kinds (TFKimlikTanim), on one file. Every edit is one
// atomic write of the file: it happens whole or, when the file cannot be written, not at all (the
// edit then reports false and the file is as it was). Nothing is kept but the copy source: every
// read sees the file.
class ZoneKindEditor {
public:
    // fileName: BarkodluKimlikTanim.cfg, as the settings name it.
    ZoneKindEditor(AppContext& app, QString fileName);

    // The kinds ("Kimlik Ref Alanlari" keys), in file order.
    QStringList kinds() const;
    QString referenceText(const QString& kind) const;
    bool setReferenceText(const QString& kind, const QString& text);

    QList<QPair<QString, QString>> rows(const QString& kind, ZoneKindSection which) const;
    // A row posted: key = value in the kind's table.
    bool postRow(const QString& kind, ZoneKindSection which, const QString& key,
                 const QString& value);
    bool deleteRow(const QString& kind, ZoneKindSection which, const QString& key);

    // "Yeni Ekle": asks for a name; a new kind with an empty reference text and every key choice
    // of its three tables empty. The name on success; nothing for an empty answer, a name
    // already listed ("Zaten var olan bir ismi tekrar veremezsiniz!") or a failed write.
    std::optional<QString> YeniEkle();
    // "Kopyala": the kind becomes the copy source.
    void Kopyala(const QString& kind);
    // The copy source's name; empty before a "Kopyala".
    QString copySource() const;
    int CopyIndex() const { return m_CopyIndex; }
    // "Yapıştır": after the person agrees, the copy source's values into the kind.
    bool Yapistir(const QString& kind);
    // "Çoğalt": asks for a name like "Yeni Ekle"; a new kind with the kind's values.
    std::optional<QString> Cogalt(const QString& kind);
    // "Sil": the kind's defaults and patterns and its reference line go; its field table stays.
    bool Sil(const QString& kind);

private:
    const QString& fileName() const { return m_fileName; }
    // The name typed under the caption, when it may become a new kind.
    std::optional<QString> askNewName(const QString& caption);

    AppContext& m_app;
    QString m_fileName;
    int m_CopyIndex = -1;
};

} // namespace vardelto
