#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace vardelto::cli {

// vardelto-cli [--home DIR] <command> [options] [arguments]
struct CliArguments {
    QString home;
    QString command;
    bool json = false;
    bool back = false; // read: the single file is a back page
    bool save = false; // read, scan: archive the pages and save the record
    QStringList files; // read: the pages; show: the row number; import-mdb: the Jet file
    QDate from;        // list: first day, today when not given
    QDate to;          // list: last day, today when not given
    bool deleted = false;
    QString userCode;       // sifre-ata: the local user whose password is set
    bool adminGate = false; // sifre-ata: the administrator password
    bool printGate = false; // sifre-ata: the print password
};

// Empty with the reason in error when the words make no command.
std::optional<CliArguments> parseCliArguments(const QStringList& arguments, QString& error);

QString usageText();

} // namespace vardelto::cli
