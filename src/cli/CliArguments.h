#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vardelto::cli {

// vardelto-cli [--home DIR] <command> [options] [files]
struct CliArguments {
    QString home;
    QString command;
    bool json = false;
    bool back = false; // the single file is a back page
    QStringList files;
};

// Empty with the reason in error when the words make no command.
std::optional<CliArguments> parseCliArguments(const QStringList& arguments, QString& error);

QString usageText();

} // namespace vardelto::cli
