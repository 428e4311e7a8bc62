/*
 * Finds, reads and sets the options of a SANE device by name. Lookups go through a table of
 * descriptors in option-number order, and the values themselves are fetched from the device on
 * each read. Every setter ends in setRaw, which rebuilds the table when the device says its
 * options changed. Descriptors and indexes found before a set may thus be out of date after it and
 * must be looked up again.
 */
#include "platform/SaneOptionTable.h"

#include <QLoggingCategory>
#include <QtMath>

#include <algorithm>
#include <cstring>

namespace vardelto {

Q_LOGGING_CATEGORY(lcSaneOptions, "vardelto.scanner.options", QtWarningMsg)

namespace {

// Buttons and groups have no value, and SANE allows reading only options that are active and
// software-detectable.
bool isReadable(const SANE_Option_Descriptor& option) {
    return SANE_OPTION_IS_ACTIVE(option.cap) && (option.cap & SANE_CAP_SOFT_DETECT) &&
           option.type != SANE_TYPE_BUTTON && option.type != SANE_TYPE_GROUP && option.size > 0;
}

// Fixed-point words carry 16 fraction bits: 98304 stands for 1.5.
double numberOf(const SANE_Option_Descriptor& option, SANE_Word word) {
    return option.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}

SANE_Word wordOf(const SANE_Option_Descriptor& option, double value) {
    return option.type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(qRound(value));
}

// Nothing for an unknown word, so that a typing error is refused instead of switching the option
// off.
std::optional<bool> switchValue(const QString& text) {
    const QString word = text.trimmed().toLower();
    if (word == u"yes" || word == u"true" || word == u"1" || word == u"on")
        return true;
    if (word == u"no" || word == u"false" || word == u"0" || word == u"off")
        return false;
    return std::nullopt;
}

} // namespace

SaneOptionTable::SaneOptionTable(SANE_Handle handle)
    : m_handle(handle) {
    reload();
}

void SaneOptionTable::reload() {
    // Cleared before asking: if the count cannot be read, the table is empty and every lookup by
    // name fails.
    m_descriptors.clear();
    SANE_Int count = 0;
    if (sane_control_option(m_handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) !=
        SANE_STATUS_GOOD)
        return;
    // Entry 0 and null descriptors are stored too, since the position in the vector must equal the
    // SANE option number.
    for (SANE_Int index = 0; index < count; ++index)
        m_descriptors.push_back(sane_get_option_descriptor(m_handle, index));
}

int SaneOptionTable::indexOf(const char* name) const {
    // Starts after option 0, the count. Entries may be null and groups may have no name, so both
    // are checked before comparing.
    for (std::size_t index = 1; index < m_descriptors.size(); ++index) {
        const SANE_Option_Descriptor* option = m_descriptors[index];
        if (option && option->name && std::strcmp(option->name, name) == 0)
            return int(index);
    }
    return -1;
}

const SANE_Option_Descriptor* SaneOptionTable::active(const char* name) const {
    const int index = indexOf(name);
    // An index from indexOf always has a descriptor, so only the index needs checking here.
    if (index < 0 || !SANE_OPTION_IS_ACTIVE(m_descriptors[index]->cap))
        return nullptr;
    return m_descriptors[index];
}

std::optional<QString> SaneOptionTable::readText(const char* name) const {
    const SANE_Option_Descriptor* option = active(name);
    if (!option || option->type != SANE_TYPE_STRING || !isReadable(*option))
        return std::nullopt;
    // One byte more than the option's size, so the text ends in a zero even if the device fills
    // the whole buffer.
    std::vector<char> buffer(std::size_t(option->size) + 1, '\0');
    if (sane_control_option(m_handle, indexOf(name), SANE_ACTION_GET_VALUE, buffer.data(),
                            nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return QString::fromUtf8(buffer.data());
}

std::optional<double> SaneOptionTable::readNumber(const char* name) const {
    const SANE_Option_Descriptor* option = active(name);
    if (!option || (option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED) ||
        !isReadable(*option))
        return std::nullopt;
    // The device writes the whole array, so there must be room for it all: a size of 12 bytes
    // needs 3 words, though only the first is used.
    std::vector<SANE_Word> words(std::max<std::size_t>(1, option->size / sizeof(SANE_Word)));
    if (sane_control_option(m_handle, indexOf(name), SANE_ACTION_GET_VALUE, words.data(),
                            nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return numberOf(*option, words.front());
}

QStringList SaneOptionTable::textChoices(const char* name) const {
    QStringList choices;
    const SANE_Option_Descriptor* option = active(name);
    // The constraint is a union: its type must be checked before a member is read.
    if (!option || option->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return choices;
    for (const SANE_String_Const* entry = option->constraint.string_list; entry && *entry; ++entry)
        choices.append(QString::fromUtf8(*entry));
    return choices;
}

ResolutionSupport SaneOptionTable::resolutionSupport(const char* name) const {
    ResolutionSupport support;
    const SANE_Option_Descriptor* option = active(name);
    if (!option)
        return support;
    if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        // The first word is the number of values: 3, 75, 150, 300 lists three resolutions.
        const SANE_Word* list = option->constraint.word_list;
        for (SANE_Word index = 1; index <= list[0]; ++index) {
            const int value = qRound(numberOf(*option, list[index]));
            // Fixed-point values can round to the same whole number, which is kept once.
            if (value > 0 && !support.values.contains(value))
                support.values.append(value);
        }
        // chooseFromList depends on this order; SANE promises none.
        std::sort(support.values.begin(), support.values.end());
    } else if (option->constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range& range = *option->constraint.range;
        // Rounded inwards so that both ends stay within the device's limits: 50.5 to 600.7 becomes
        // 51 to 600. A quant of 0 means no step, and chooseFromRange does not round to steps when
        // the step is 0.
        support.minimum = qCeil(numberOf(*option, range.min));
        support.maximum = qFloor(numberOf(*option, range.max));
        support.step = qRound(numberOf(*option, range.quant));
    }
    return support;
}

std::optional<std::pair<double, double>> SaneOptionTable::numberRange(const char* name) const {
    const SANE_Option_Descriptor* option = active(name);
    // Ranges in pixels or without a unit are refused, since the callers take the numbers as
    // millimetres.
    if (!option || option->constraint_type != SANE_CONSTRAINT_RANGE || option->unit != SANE_UNIT_MM)
        return std::nullopt;
    const SANE_Range& range = *option->constraint.range;
    return std::pair{numberOf(*option, range.min), numberOf(*option, range.max)};
}

// The index must come from indexOf. The value must be a writable buffer of the option's full size,
// because the device may write back what it really set; a button takes null.
bool SaneOptionTable::setRaw(int index, void* value) {
    SANE_Int info = 0;
    const SANE_Status status =
        sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, value, &info);
    if (status != SANE_STATUS_GOOD) {
        qCDebug(lcSaneOptions) << "option" << m_descriptors[index]->name
                               << "refused:" << sane_strstatus(status);
        return false;
    }
    // Done before returning, so that the next lookup already sees the changed options.
    if (info & SANE_INFO_RELOAD_OPTIONS)
        reload();
    return true;
}

bool SaneOptionTable::setText(const char* name, const QString& value) {
    const SANE_Option_Descriptor* option = active(name);
    if (!option || option->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(option->cap))
        return false;
    const QByteArray utf8 = value.toUtf8();
    // The size counts the closing zero, and the rest stays zero-filled. Text that does not fit is
    // cut: size 5 leaves room for 4 bytes.
    std::vector<char> buffer(std::size_t(std::max<SANE_Int>(option->size, 1)), '\0');
    std::strncpy(buffer.data(), utf8.constData(), buffer.size() - 1);
    return setRaw(indexOf(name), buffer.data());
}

bool SaneOptionTable::setNumber(const char* name, double value) {
    const SANE_Option_Descriptor* option = active(name);
    if (!option || (option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED) ||
        !SANE_OPTION_IS_SETTABLE(option->cap))
        return false;
    // An array option (one value per channel) gets the value in every element.
    std::vector<SANE_Word> words(std::max<std::size_t>(1, option->size / sizeof(SANE_Word)),
                                 wordOf(*option, value));
    return setRaw(indexOf(name), words.data());
}

// The option's own type decides how the text is read, so the caller need not know it. False covers
// an unknown or unsettable option, unreadable text and a refusal by the device.
bool SaneOptionTable::setFromText(const char* name, const QString& value) {
    const SANE_Option_Descriptor* option = active(name);
    if (!option || !SANE_OPTION_IS_SETTABLE(option->cap))
        return false;
    switch (option->type) {
    case SANE_TYPE_BOOL: {
        const std::optional<bool> on = switchValue(value);
        if (!on)
            return false;
        SANE_Bool word = *on ? SANE_TRUE : SANE_FALSE;
        return setRaw(indexOf(name), &word);
    }
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        bool ok = false;
        // Read with a decimal point whatever the system language: 0.5 is taken, 0,5 is refused.
        const double number = value.trimmed().toDouble(&ok);
        return ok && setNumber(name, number);
    }
    case SANE_TYPE_STRING:
        return setText(name, value);
    case SANE_TYPE_BUTTON:
        // Pressing a button is a set without a value; the text is ignored.
        return setRaw(indexOf(name), nullptr);
    default:
        return false;
    }
}

// The values are thrown away: only whether the device answers matters. An empty table counts as no
// answer, as reload could not even read the count.
bool SaneOptionTable::readAll() const {
    if (m_descriptors.empty())
        return false;
    for (std::size_t index = 1; index < m_descriptors.size(); ++index) {
        const SANE_Option_Descriptor* option = m_descriptors[index];
        // Options that cannot be read are passed over, as their failure would say nothing about
        // the device.
        if (!option || !isReadable(*option))
            continue;
        std::vector<char> buffer(std::size_t(option->size) + 1);
        if (sane_control_option(m_handle, SANE_Int(index), SANE_ACTION_GET_VALUE, buffer.data(),
                                nullptr) != SANE_STATUS_GOOD)
            return false;
    }
    return true;
}

} // namespace vardelto
