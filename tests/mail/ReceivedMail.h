#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace vardelto::test {

// A message as the test server wrote it, taken apart just enough to check it: headers (names in
// lower case, folded lines joined), the body decoded from its transfer encoding, and the parts
// of a multipart body, each taken apart the same way.
struct ReceivedPart {
    QMap<QByteArray, QByteArray> headers;
    QByteArray body; // decoded
    QList<ReceivedPart> parts;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    // The header's value before its first ";", in lower case.
    QByteArray mediaType(const QByteArray& name = "content-type") const;
    // A parameter of a header ("boundary", "filename"), without its quotes.
    QByteArray parameter(const QByteArray& headerName, const QByteArray& name) const;
    // Every part at any depth, depth first.
    QList<const ReceivedPart*> allParts() const;
};

ReceivedPart parseReceivedMail(const QByteArray& raw);

// "=?UTF-8?B?…?=" words decoded; other text as it stands.
QString decodedHeader(const QByteArray& value);

} // namespace vardelto::test
