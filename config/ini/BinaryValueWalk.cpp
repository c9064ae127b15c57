#include "config/ini/BinaryValueWalk.h"

#include <cstdint>
#include <vector>

#include <QCborValue>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMetaType>
#include <QString>

namespace {

// Qt's load recurses into every value a value holds.
constexpr int kMostLevels = 64;

// Whether bytes start with one whole CBOR item whose every declared length and count the bytes
// hold: Qt reserves room for a container's count (up to a million elements, at every level) before
// it reads a single element.
bool CborItemIsWhole(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto size = static_cast<std::uint64_t>(bytes.size());
    std::uint64_t at = 0;
    // The items each open container still holds, innermost last, or kUntilBreak for one of an
    // indefinite length; the outermost is the item itself.
    constexpr std::uint64_t kUntilBreak = ~std::uint64_t{0};
    std::vector<std::uint64_t> open = {1};
    // One item's head: its major type, and its argument or an indefinite length.
    std::uint8_t major = 0;
    std::uint64_t argument = 0;
    bool indefinite = false;
    const auto head = [&]() {
        if (at >= size)
            return false;
        const std::uint8_t initial = data[at++];
        major = initial >> 5;
        const std::uint8_t info = initial & 0x1F;
        argument = info;
        indefinite = info == 31;
        if (indefinite)
            return major >= 2 && major <= 5;
        if (info < 24)
            return true;
        if (info > 27)
            return false;
        const std::uint64_t width = std::uint64_t{1} << (info - 24);
        if (width > size - at)
            return false;
        argument = 0;
        for (std::uint64_t k = 0; k < width; ++k)
            argument = argument << 8 | data[at++];
        return true;
    };
    while (!open.empty()) {
        if (open.back() == 0) {
            open.pop_back();
            continue;
        }
        if (open.back() == kUntilBreak && at < size && data[at] == 0xFF) {
            ++at;
            open.pop_back();
            continue;
        }
        if (!head())
            return false;
        if (major == 6)
            continue;  // a tag: the item it tags takes its place
        if (open.back() != kUntilBreak)
            --open.back();
        switch (major) {
        case 2:
        case 3:
            if (!indefinite) {
                if (argument > size - at)
                    return false;
                at += argument;
                break;
            }
            // Chunks of the same kind, each of a known length, up to a break.
            for (;;) {
                if (at < size && data[at] == 0xFF) {
                    ++at;
                    break;
                }
                const std::uint8_t kind = major;
                if (!head() || major != kind || indefinite || argument > size - at)
                    return false;
                at += argument;
            }
            break;
        case 4:
        case 5:
            if (indefinite) {
                open.push_back(kUntilBreak);
                break;
            }
            // Every element takes a byte at least.
            if (argument > (size - at) / (major == 5 ? 2 : 1))
                return false;
            open.push_back(major == 5 ? argument * 2 : argument);
            break;
        default:
            break;  // a number, a simple value or a float: its head is all of it
        }
    }
    return true;
}

// Whether a time zone's name leads out of the system's zone folder, where Qt opens the file of that
// name (for a custom zone's name too) before anything else: a ".." part reaches any file. Every other
// name, an empty one too (the system's own zone), is read as Qt reads it.
bool LeadsOutOfZoneFolder(const QString& name)
{
    return (QLatin1Char('/') + name + QLatin1Char('/')).contains(QLatin1String("/../"));
}

// A walk over the bytes as QDataStream reads them, big-endian. Each step says whether the load goes
// on, stops (Qt's stream failed on a type it cannot load), or the value is damaged.
class Walker {
public:
    enum class Go { On, Stop, Damaged };

    explicit Walker(const QByteArray& bytes)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.constData())),
          size_(static_cast<std::uint64_t>(bytes.size()))
    {
    }
    std::uint64_t At() const { return at_; }

    // A QVariant in the form of Qt 4.0, level values deep.
    Go Variant(int level)
    {
        if (level > kMostLevels)
            return Go::Damaged;
        std::uint32_t type = 0;
        if (!U32(type))
            return Go::Damaged;
        // Qt 4 numbered some types otherwise, and Qt maps its numbers on load.
        constexpr std::uint32_t kQt4UserType = 127, kQt4SizePolicy = 75, kQt4LastGuiType = 86, kQt4Shift = 97;
        if (type == kQt4UserType)
            type = QMetaType::User;
        else if (type > kQt4UserType && type != QMetaType::User)
            type -= kQt4Shift;
        else if (type == kQt4SizePolicy)
            type = QMetaType::QSizePolicy;
        else if (type > kQt4SizePolicy && type <= kQt4LastGuiType)
            type -= 1;
        if (type == QMetaType::User) {
            // A type known by its name, as this process knows it.
            QByteArray name;
            if (ByteArray(&name) != Go::On)
                return Go::Damaged;
            const int known = QMetaType::type(name.constData());
            if (known == QMetaType::UnknownType)
                return Go::Stop;
            if (known >= QMetaType::User)
                return Go::Damaged;  // a type of this process's own, whose form only its own load knows
            type = static_cast<std::uint32_t>(known);
        }
        return Value(type, level);
    }

    // The value of "@DateTime(": a QVariant holding a QDateTime, in the form of Qt 5.6.
    Go DateTime()
    {
        std::uint32_t type = 0;
        std::uint8_t isNull = 0, spec = 0;
        if (!U32(type) || type != QMetaType::QDateTime || !U8(isNull) || Skip(8 + 4) != Go::On || !U8(spec))
            return Go::Damaged;
        switch (spec) {
        case Qt::LocalTime:
        case Qt::UTC:
            return Go::On;
        case Qt::OffsetFromUTC:
            return Skip(4);
        case Qt::TimeZone:
            return TimeZone();
        default:
            return Go::Damaged;
        }
    }

private:
    std::uint64_t Left() const { return size_ - at_; }
    Go Skip(std::uint64_t n)
    {
        if (n > Left())
            return Go::Damaged;
        at_ += n;
        return Go::On;
    }
    bool U8(std::uint8_t& value)
    {
        if (Left() < 1)
            return false;
        value = data_[at_++];
        return true;
    }
    bool U32(std::uint32_t& value)
    {
        if (Left() < 4)
            return false;
        value = 0;
        for (int k = 0; k < 4; ++k)
            value = value << 8 | data_[at_++];
        return true;
    }

    // Whether count items of each bytes at least fit in the bytes left beside what the containers
    // around still hold.
    bool Fits(std::uint64_t count, std::uint64_t each) const
    {
        return Left() >= claimed_ && count <= (Left() - claimed_) / each;
    }
    // count items read by item, each bytes at least.
    template <typename Item>
    Go Items(std::uint64_t count, std::uint64_t each, Item item)
    {
        if (!Fits(count, each))
            return Go::Damaged;
        const std::uint64_t around = claimed_;
        Go go = Go::On;
        for (std::uint64_t k = 0; k < count && go == Go::On; ++k) {
            claimed_ = around + (count - 1 - k) * each;
            go = item();
        }
        claimed_ = around;
        return go;
    }
    Go Counted(std::uint64_t each, Go (Walker::*item)(int), int level)
    {
        std::uint32_t count = 0;
        if (!U32(count))
            return Go::Damaged;
        return Items(count, each, [&] { return (this->*item)(level); });
    }

    // A QString: its length in bytes (even), or all ones for a null one.
    Go String(QString* text = nullptr)
    {
        std::uint32_t bytes = 0;
        if (!U32(bytes))
            return Go::Damaged;
        if (text != nullptr)
            text->clear();
        if (bytes == 0xFFFFFFFFu)
            return Go::On;
        if (bytes % 2 != 0 || bytes > Left())
            return Go::Damaged;
        if (text != nullptr) {
            text->resize(static_cast<int>(bytes / 2));
            for (std::uint32_t k = 0; k < bytes / 2; ++k) {
                const std::uint64_t unit = at_ + 2 * std::uint64_t{k};
                (*text)[static_cast<int>(k)] = QChar(static_cast<char16_t>(data_[unit] << 8 | data_[unit + 1]));
            }
        }
        at_ += bytes;
        return Go::On;
    }
    // A QByteArray: its length, or all ones for a null one.
    Go ByteArray(QByteArray* bytes = nullptr)
    {
        std::uint32_t length = 0;
        if (!U32(length))
            return Go::Damaged;
        if (length == 0xFFFFFFFFu)
            return Go::On;
        if (length > Left())
            return Go::Damaged;
        if (bytes != nullptr)
            *bytes = QByteArray(reinterpret_cast<const char*>(data_ + at_), static_cast<int>(length));
        at_ += length;
        return Go::On;
    }
    Go StringItem(int) { return String(); }
    Go ByteArrayItem(int) { return ByteArray(); }
    Go MapItem(int level)
    {
        const Go key = String();
        return key != Go::On ? key : Variant(level);
    }

    // What QVariant's load does with a type number: Qt picks the module that makes the value by the
    // whole number, and keeps its low 30 bits as the value's type.
    Go Value(std::uint32_t type, int level)
    {
        if (type <= QMetaType::LastCoreType)
            return type == QMetaType::UnknownType ? String() : Core(type, level + 1);
        if ((type >= QMetaType::FirstGuiType && type <= QMetaType::LastGuiType) || type == QMetaType::QSizePolicy)
            // QtCore alone cannot load these: it reads none of the value and stops.
            return QMetaType::sizeOf(static_cast<int>(type)) == 0 ? Go::Stop : Go::Damaged;
        // Any other number: a value of the type its low 30 bits name where this process knows one,
        // else none, after which Qt 4's form holds a text.
        const int kept = static_cast<int>(type & 0x3FFFFFFFu);
        if (QMetaType::sizeOf(kept) == 0)
            return String();
        return kept <= QMetaType::LastCoreType ? Core(static_cast<std::uint32_t>(kept), level + 1) : Go::Damaged;
    }

    // A value of a QtCore type in the form of Qt 4.0, as its stream operator reads it; level is the
    // depth of a value it holds.
    Go Core(std::uint32_t type, int level)
    {
        switch (type) {
        case QMetaType::Bool:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::SChar:
        case QMetaType::QCborSimpleType:
            return Skip(1);
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::QChar:
            return Skip(2);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Float:
        case QMetaType::QDate:
        case QMetaType::QTime:
            return Skip(4);
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::QSize:
        case QMetaType::QPoint:
            return Skip(8);
        case QMetaType::QDateTime:
            return Skip(4 + 4 + 1);  // date, time, and how the time is meant
        case QMetaType::QRect:
        case QMetaType::QSizeF:
        case QMetaType::QLine:
        case QMetaType::QPointF:
        case QMetaType::QUuid:
            return Skip(16);
        case QMetaType::QRectF:
        case QMetaType::QLineF:
            return Skip(32);
        case QMetaType::QString:
        case QMetaType::QLocale:
            return String();
        case QMetaType::QByteArray:
        case QMetaType::QUrl:
            return ByteArray();
        case QMetaType::QRegExp: {
            const Go pattern = String();
            return pattern != Go::On ? pattern : Skip(3);  // case, syntax, minimal
        }
        case QMetaType::QRegularExpression: {
            const Go pattern = String();
            return pattern != Go::On ? pattern : Skip(4);  // options
        }
        case QMetaType::QStringList:
            return Counted(4, &Walker::StringItem, level);
        case QMetaType::QByteArrayList:
            return Counted(4, &Walker::ByteArrayItem, level);
        case QMetaType::QVariantList:
            return Counted(4, &Walker::Variant, level);
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return Counted(4 + 4, &Walker::MapItem, level);
        case QMetaType::QVariant:
            return Variant(level);
        case QMetaType::QBitArray:
            return BitArray();
        case QMetaType::QEasingCurve:
            return EasingCurve();
        case QMetaType::QJsonValue:
            return JsonValue();
        case QMetaType::QJsonObject:
        case QMetaType::QJsonArray:
        case QMetaType::QJsonDocument:
            return JsonDocument();
        case QMetaType::QCborValue:
        case QMetaType::QCborArray:
        case QMetaType::QCborMap:
            return Cbor();
        case QMetaType::Nullptr:
            return Go::On;
        case QMetaType::Void:
            return String();  // Qt makes no value of it, and Qt 4's form then holds a text
        default:
            // Pointers and model indexes: no stream holds them, and Qt stops there.
            return Go::Stop;
        }
    }

    // A QBitArray: its length in bits, then the bytes holding them, the unused bits of the last clear.
    Go BitArray()
    {
        std::uint32_t bits = 0;
        if (!U32(bits))
            return Go::Damaged;
        if (bits == 0)
            return Go::On;
        // Qt counts the bytes in 32 bits, which the largest lengths overflow.
        if (bits > 0xFFFFFFFFu - 7)
            return Go::Damaged;
        const std::uint64_t bytes = (std::uint64_t{bits} + 7) / 8;
        if (bytes > Left())
            return Go::Damaged;
        const unsigned unused = bits % 8;
        if (unused != 0 && (data_[at_ + bytes - 1] >> unused) != 0)
            return Go::Damaged;
        at_ += bytes;
        return Go::On;
    }

    // A QEasingCurve: its type, a function's address, and whether its parameters follow (in Qt 4's
    // form three doubles).
    Go EasingCurve()
    {
        std::uint8_t withParameters = 0;
        if (Skip(1 + 8) != Go::On || !U8(withParameters))
            return Go::Damaged;
        return withParameters != 0 ? Skip(3 * 8) : Go::On;
    }

    Go JsonValue()
    {
        std::uint8_t type = 0;
        if (!U8(type))
            return Go::Damaged;
        switch (type) {
        case 0x00:  // null
        case 0x80:  // undefined
            return Go::On;
        case 0x01:
            return Skip(1);
        case 0x02:
            return Skip(8);
        case 0x03:
            return String();
        case 0x04:
        case 0x05:
            return JsonDocument();
        default:
            return Go::Damaged;
        }
    }
    // JSON text in a byte array, which Qt parses (no count in it is trusted) and calls corrupt when
    // it does not parse.
    Go JsonDocument()
    {
        QByteArray text;
        if (ByteArray(&text) != Go::On)
            return Go::Damaged;
        if (text.isEmpty())
            return Go::On;
        QJsonParseError error{};
        QJsonDocument::fromJson(text, &error);
        return error.error == QJsonParseError::NoError ? Go::On : Go::Damaged;
    }
    // CBOR in a byte array: walked before Qt may parse it, then corrupt where Qt's parse fails.
    Go Cbor()
    {
        QByteArray cbor;
        if (ByteArray(&cbor) != Go::On || !CborItemIsWhole(cbor))
            return Go::Damaged;
        QCborParserError error{};
        QCborValue::fromCbor(cbor, &error);
        return error.error == QCborError::NoError ? Go::On : Go::Damaged;
    }

    // A QTimeZone: its name, or "OffsetFromUtc" and a name, an offset, names, a country and a comment.
    // Qt opens a zone file by the name.
    Go TimeZone()
    {
        QString name;
        if (String(&name) != Go::On)
            return Go::Damaged;
        if (name == QLatin1String("OffsetFromUtc")) {
            if (String(&name) != Go::On || Skip(4) != Go::On || String() != Go::On || String() != Go::On ||
                Skip(4) != Go::On || String() != Go::On)
                return Go::Damaged;
        }
        return LeadsOutOfZoneFolder(name) ? Go::Damaged : Go::On;
    }

    const std::uint8_t* data_;
    std::uint64_t size_;
    std::uint64_t at_ = 0;
    std::uint64_t claimed_ = 0;  // bytes the items still ahead in the containers around take at least
};

}  // namespace

BinaryValueWalk WalkBinaryValue(const QByteArray& bytes, BinaryForm form)
{
    Walker walker(bytes);
    const Walker::Go go = form == BinaryForm::Variant ? walker.Variant(1) : walker.DateTime();
    BinaryValueWalk walk;
    walk.outcome = go == Walker::Go::On     ? BinaryValueWalk::Outcome::Read
                   : go == Walker::Go::Stop ? BinaryValueWalk::Outcome::Stopped
                                            : BinaryValueWalk::Outcome::Damaged;
    walk.end = static_cast<std::size_t>(walker.At());
    return walk;
}
