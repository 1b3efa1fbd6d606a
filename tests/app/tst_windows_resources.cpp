// SPDX-License-Identifier: GPL-3.0-or-later
// The resources of solvendo.exe: the icon that Explorer shows, the manifest and the version
// information. On Linux, app/solvendo.rc, as the build configured it with the project's
// version, id, description and vendor, is compiled with the MinGW resource compiler and read
// back by it as a script, whose texts the tests compare, so that a broken icon group, manifest
// or version information shows up without a Windows build; on Windows they are read from
// solvendo.exe itself, as Explorer does, and the version information through the Win32
// version API. Also checks the window icon's images in the Qt resource.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Resource types, as ordinals ("#n", as rc files write them).
const QString RtIcon = QStringLiteral("#3");
const QString RtGroupIcon = QStringLiteral("#14");
const QString RtManifest = QStringLiteral("#24");
const QString RtVersion = QStringLiteral("#16");

const QList<int> IconSizes{256, 128, 64, 48, 32, 16};

struct Resource
{
    QString type; // "#n" for an ordinal, else the name
    QString name;
    QByteArray data;   // the bytes, where the tests read them
    QStringList lines; // on Linux, the lines windres writes between BEGIN and END
};

// One entry of an icon group: it describes an image and names its RT_ICON resource.
struct GroupIconEntry
{
    int width = 0;
    int height = 0;
    int planes = 0;
    int bitCount = 0;
    qsizetype bytesInRes = 0;
    int id = 0;
};

// The numbers of VS_FIXEDFILEINFO that deployment tools compare.
struct FixedVersion
{
    quint32 fileMs = 0;
    quint32 fileLs = 0;
    quint32 productMs = 0;
    quint32 productLs = 0;
    quint32 flags = 0;
    quint32 type = 0;
};

quint16 Word(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 Dword(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

qsizetype AlignToDword(qsizetype at)
{
    return (at + 3) & ~qsizetype(3);
}

// Reads a GRPICONDIR: Reserved 0, Type 1, Count, then Count entries of 14 bytes each.
// Returns an error message, empty on success.
QString ParseIconGroup(const QByteArray& data, std::vector<GroupIconEntry>& entries)
{
    if (data.size() < 6 || Word(data, 0) != 0 || Word(data, 2) != 1)
        return QStringLiteral("not an icon directory");
    const int count = Word(data, 4);
    if (data.size() != 6 + 14 * count)
        return QStringLiteral("directory of %1 entries has %2 bytes").arg(count).arg(data.size());
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 14 * i;
        // A width or height byte of 0 stands for 256.
        entries.push_back({quint8(data[at]) == 0 ? 256 : quint8(data[at]),
                           quint8(data[at + 1]) == 0 ? 256 : quint8(data[at + 1]),
                           Word(data, at + 4), Word(data, at + 6), Dword(data, at + 8),
                           Word(data, at + 12)});
    }
    return {};
}

#ifndef _WIN32
// A string of a resource script, without its quotes: octal and C's escapes, "" for a quote.
QByteArray Unescape(const QString& text)
{
    // Plain literals: Qt 6.4's moc loses the class after a raw string that holds a quote.
    static const QRegularExpression part("\\\\([0-7]{1,3})|\\\\(.)|\"\"|.");
    static const QHash<QChar, char> letters{{'n', '\n'}, {'r', '\r'}, {'t', '\t'}};
    QByteArray bytes;
    for (auto parts = part.globalMatch(text); parts.hasNext();) {
        const QRegularExpressionMatch match = parts.next();
        const QChar first = match.captured(0)[0]; // a quote, also of ""
        if (match.capturedLength(1))
            bytes.append(char(match.captured(1).toInt(nullptr, 8)));
        else if (match.capturedLength(2))
            bytes.append(letters.value(match.captured(2)[0], match.captured(2)[0].toLatin1()));
        else
            bytes.append(first.toLatin1());
    }
    return bytes;
}

// The bytes of a data block as windres writes it: numbers as WORDs, with an L as DWORDs, both
// little-endian, and strings; an icon group's numbers and strings are its GRPICONDIR.
QByteArray DataBytes(const QStringList& lines)
{
    static const QRegularExpression comment("/\\*.*?\\*/");
    static const QRegularExpression token(
        "(0x[0-9a-fA-F]+|\\d+)(L?)|\"((?:[^\"\\\\]|\\\\.|\"\")*)\"");
    QByteArray bytes;
    for (const QString& line : lines) {
        for (auto tokens = token.globalMatch(QString(line).remove(comment)); tokens.hasNext();) {
            const QRegularExpressionMatch match = tokens.next();
            if (match.capturedLength(1) == 0) {
                bytes.append(Unescape(match.captured(3)));
                continue;
            }
            const quint32 value = match.captured(1).toUInt(nullptr, 0);
            for (int byte = 0; byte < (match.capturedLength(2) ? 4 : 2); ++byte)
                bytes.append(char(value >> (8 * byte)));
        }
    }
    return bytes;
}

// Splits windres's script into its resources: each begins at the left margin with its name
// ("MAINICON" in quotes, an ordinal without) and its type, and ends at the first END there.
std::vector<Resource> ScriptResources(const QString& script)
{
    static const QRegularExpression header("^(\"[^\"]*\"|\\d+) (\\w+)");
    std::vector<Resource> resources;
    bool inside = false;
    for (const QString& line : script.split('\n')) {
        if (inside) {
            if (line == QStringLiteral("END"))
                inside = false;
            else if (line != QStringLiteral("BEGIN"))
                resources.back().lines << line;
            continue;
        }
        const QRegularExpressionMatch match = header.match(line);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        const QString type = match.captured(2);
        resources.push_back({type == QStringLiteral("VERSIONINFO") ? RtVersion : '#' + type,
                             name.startsWith('"') ? name.mid(1, name.size() - 2) : '#' + name,
                             {},
                             {}});
        inside = true;
    }
    for (Resource& resource : resources) {
        if (resource.type != RtVersion)
            resource.data = DataBytes(resource.lines);
    }
    return resources;
}

// The version information as windres writes it, which leaves out the numbers that are 0.
void ReadVersionScript(const QStringList& lines, FixedVersion& fixed, QList<quint32>& translation,
                       std::map<QString, QString>& texts)
{
    static const QRegularExpression versions(
        "^\\s*(FILEVERSION|PRODUCTVERSION) (\\d+), (\\d+), (\\d+), (\\d+)$");
    static const QRegularExpression flags("^\\s*FILEFLAGS (\\w+)$");
    static const QRegularExpression type("^\\s*FILETYPE (\\w+)$");
    static const QRegularExpression block("^\\s*BLOCK \"([^\"]*)\"$");
    static const QRegularExpression languages("^\\s*VALUE \"Translation\", (\\w+), (\\w+)$");
    static const QRegularExpression text("^\\s*VALUE \"([^\"]*)\", \"(.*)\"$");
    QString blockName;
    for (const QString& line : lines) {
        QRegularExpressionMatch match;
        const auto number = [&](int capture) { return match.captured(capture).toUInt(nullptr, 0); };
        if ((match = versions.match(line)).hasMatch()) {
            const bool file = match.captured(1) == QStringLiteral("FILEVERSION");
            (file ? fixed.fileMs : fixed.productMs) = number(2) << 16 | number(3);
            (file ? fixed.fileLs : fixed.productLs) = number(4) << 16 | number(5);
        } else if ((match = flags.match(line)).hasMatch()) {
            fixed.flags = number(1);
        } else if ((match = type.match(line)).hasMatch()) {
            fixed.type = number(1);
        } else if ((match = block.match(line)).hasMatch()) {
            blockName = match.captured(1).toLower();
        } else if ((match = languages.match(line)).hasMatch()) {
            translation = {number(1), number(2)};
        } else if ((match = text.match(line)).hasMatch()) {
            texts[blockName + '\\' + match.captured(1)] =
                QString::fromUtf8(Unescape(match.captured(2)));
        }
    }
}
#else
// VerQueryValue on the data that GetFileVersionInfo read; a text's length counts UTF-16 units.
std::optional<QByteArray> QueryVersion(const QByteArray& data, const QString& path)
{
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.constData(), reinterpret_cast<LPCWSTR>(path.utf16()), &value, &length))
        return std::nullopt;
    const bool text = path.startsWith(QStringLiteral("\\StringFileInfo\\"), Qt::CaseInsensitive);
    return QByteArray(static_cast<const char*>(value), text ? 2 * qsizetype(length) : length);
}

QString ResourceId(LPCWSTR id)
{
    if (IS_INTRESOURCE(id))
        return QLatin1Char('#') + QString::number(reinterpret_cast<quintptr>(id));
    return QString::fromWCharArray(id);
}

BOOL CALLBACK AddResource(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR resources)
{
    HRSRC found = FindResourceW(module, name, type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return FALSE;
    reinterpret_cast<std::vector<Resource>*>(resources)->push_back(
        {ResourceId(type),
         ResourceId(name),
         QByteArray(static_cast<const char*>(data), SizeofResource(module, found)),
         {}});
    return TRUE;
}

BOOL CALLBACK AddResourcesOfType(HMODULE module, LPWSTR type, LONG_PTR resources)
{
    return EnumResourceNamesW(module, type, AddResource, resources);
}

// Reads every resource linked into the program file. Returns an error message, empty on
// success.
QString ReadProgramResources(const QString& path, std::vector<Resource>& resources)
{
    HMODULE module = LoadLibraryExW(reinterpret_cast<LPCWSTR>(path.utf16()), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return QStringLiteral("cannot open %1: error %2").arg(path).arg(GetLastError());
    const bool read =
        EnumResourceTypesW(module, AddResourcesOfType, reinterpret_cast<LONG_PTR>(&resources));
    const DWORD error = GetLastError();
    FreeLibrary(module);
    if (!read)
        return QStringLiteral("cannot read the resources of %1: error %2").arg(path).arg(error);
    return {};
}
#endif

std::vector<const Resource*> OfType(const std::vector<Resource>& resources, const QString& type)
{
    std::vector<const Resource*> found;
    for (const Resource& resource : resources) {
        if (resource.type == type)
            found.push_back(&resource);
    }
    return found;
}

} // namespace

class TestWindowsResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void iconGroupIsMainIconWithSixSizes();
    void iconImage_data();
    void iconImage();

    void manifestIsResourceOne();
    void manifestSetting_data();
    void manifestSetting();

    void windowIconImage_data();
    void windowIconImage();

    void fixedVersion();
    void versionText_data();
    void versionText();

private:
    const GroupIconEntry* groupEntry(int size) const;
    // A text of the version information, in the block that Translation names.
    std::optional<QString> versionText(const QString& name) const;

    QTemporaryDir dir_;
    std::vector<Resource> resources_;
    std::vector<GroupIconEntry> group_;
    // Values by element path ("assembly/.../element" for text, "...@attribute" for
    // attributes), and the namespaces each element path was seen in.
    std::map<QString, QStringList> manifestValues_;
    std::map<QString, std::set<QString>> manifestNamespaces_;
    // The version information: its fixed part, and Translation's language and code page.
    FixedVersion fixed_;
    QList<quint32> translation_;
#ifdef _WIN32
    QByteArray versionInfo_; // the VS_VERSIONINFO block
#else
    std::map<QString, QString> versionTexts_; // by "<block>\<name>", the block in lower case
#endif
    const QVersionNumber version_ = QVersionNumber::fromString(SOLVENDO_EXPECTED_VERSION);
};

void TestWindowsResources::initTestCase()
{
#ifdef _WIN32
    const QString error = ReadProgramResources(QStringLiteral(SOLVENDO_PROGRAM), resources_);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString program = QStringLiteral(SOLVENDO_PROGRAM);
    const auto programPath = reinterpret_cast<LPCWSTR>(program.utf16());
    const DWORD size = GetFileVersionInfoSizeW(programPath, nullptr);
    QVERIFY2(size > 0,
             qPrintable(QStringLiteral("no version information: error %1").arg(GetLastError())));
    versionInfo_.resize(size);
    QVERIFY(GetFileVersionInfoW(programPath, 0, size, versionInfo_.data()));

    const auto fixed = QueryVersion(versionInfo_, QStringLiteral("\\"));
    QVERIFY(fixed);
    // VS_FIXEDFILEINFO: 13 DWORDs, the first its signature.
    QCOMPARE(fixed->size(), 52);
    QCOMPARE(Dword(*fixed, 0), quint32(0xFEEF04BD));
    fixed_ = {Dword(*fixed, 8),  Dword(*fixed, 12), Dword(*fixed, 16),
              Dword(*fixed, 20), Dword(*fixed, 28), Dword(*fixed, 36)};
    const auto translation =
        QueryVersion(versionInfo_, QStringLiteral("\\VarFileInfo\\Translation"));
    QVERIFY(translation);
    QCOMPARE(translation->size(), 4);
    translation_ = {Word(*translation, 0), Word(*translation, 2)};
#else
    const QString windres = QStandardPaths::findExecutable("x86_64-w64-mingw32-windres");
    QVERIFY2(!windres.isEmpty(),
             "x86_64-w64-mingw32-windres not found; install binutils-mingw-w64-x86-64");
    QVERIFY2(dir_.isValid(), qPrintable(dir_.errorString()));

    // Compiled as the Windows build compiles it, then read back from the compiled bytes:
    // windres refuses a version block whose fixed part has another size or signature.
    const QString resPath = dir_.filePath("solvendo.res");
    QStringList compile;
    // windres preprocesses with MinGW's gcc; without it, the host compiler does as well.
    if (QStandardPaths::findExecutable("x86_64-w64-mingw32-gcc").isEmpty())
        compile << QStringLiteral("--preprocessor=" SOLVENDO_PREPROCESSOR)
                << "--preprocessor-arg=-E"
                << "--preprocessor-arg=-xc"
                << "--preprocessor-arg=-DRC_INVOKED";
    compile << "-O"
            << "res"
            << "-o" << resPath << QStringLiteral(SOLVENDO_RESOURCE_SCRIPT);
    QString script;
    for (const QStringList& arguments : {compile, QStringList{"-i", resPath, "-O", "rc"}}) {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.start(windres, arguments);
        QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        // Byte for byte, as the data blocks are bytes.
        script = QString::fromLatin1(process.readAllStandardOutput());
    }
    resources_ = ScriptResources(script);

    const auto versions = OfType(resources_, RtVersion);
    QCOMPARE(versions.size(), size_t(1));
    ReadVersionScript(versions.front()->lines, fixed_, translation_, versionTexts_);
#endif

    const auto groups = OfType(resources_, RtGroupIcon);
    QCOMPARE(groups.size(), size_t(1));
    const QString groupError = ParseIconGroup(groups.front()->data, group_);
    QVERIFY2(groupError.isEmpty(), qPrintable(groupError));

    const auto manifests = OfType(resources_, RtManifest);
    QCOMPARE(manifests.size(), size_t(1));
    QXmlStreamReader xml(manifests.front()->data);
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            const QString element = path.join('/');
            manifestNamespaces_[element].insert(xml.namespaceUri().toString());
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                manifestValues_[element + '@' + attribute.name().toString()]
                    << attribute.value().toString();
        } else if (xml.isEndElement()) {
            path.removeLast();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            manifestValues_[path.join('/')] << xml.text().toString().trimmed();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

std::optional<QString> TestWindowsResources::versionText(const QString& name) const
{
    const QString block = QStringLiteral("%1%2")
                              .arg(translation_.value(0), 4, 16, QLatin1Char('0'))
                              .arg(translation_.value(1), 4, 16, QLatin1Char('0'));
#ifdef _WIN32
    const auto text =
        QueryVersion(versionInfo_, QStringLiteral("\\StringFileInfo\\%1\\%2").arg(block, name));
    if (!text)
        return std::nullopt;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text->constData()),
                              text->size() / 2);
#else
    const auto found = versionTexts_.find(block + '\\' + name);
    if (found == versionTexts_.end())
        return std::nullopt;
    return found->second;
#endif
}

const GroupIconEntry* TestWindowsResources::groupEntry(int size) const
{
    const auto found = std::find_if(group_.begin(), group_.end(),
                                    [size](const GroupIconEntry& e) { return e.width == size; });
    return found == group_.end() ? nullptr : &*found;
}

void TestWindowsResources::iconGroupIsMainIconWithSixSizes()
{
    QCOMPARE(OfType(resources_, RtGroupIcon).front()->name, QStringLiteral("MAINICON"));
    QList<int> sizes;
    for (const GroupIconEntry& entry : group_)
        sizes << entry.width;
    QCOMPARE(sizes, IconSizes);
    // No image outside the group.
    QCOMPARE(OfType(resources_, RtIcon).size(), group_.size());
}

void TestWindowsResources::iconImage_data()
{
    QTest::addColumn<int>("size");
    for (int size : IconSizes)
        QTest::addRow("%d px", size) << size;
}

// Each entry of the group states a square 32-bit image, and its RT_ICON resource holds
// exactly that: a PNG or a DIB of the stated size and depth.
void TestWindowsResources::iconImage()
{
    QFETCH(int, size);
    const GroupIconEntry* entry = groupEntry(size);
    QVERIFY(entry);
    QCOMPARE(entry->height, size);
    QCOMPARE(entry->planes, 1);
    QCOMPARE(entry->bitCount, 32);

    const Resource* image = nullptr;
    for (const Resource* icon : OfType(resources_, RtIcon)) {
        if (icon->name == QLatin1Char('#') + QString::number(entry->id))
            image = icon;
    }
    QVERIFY2(image, qPrintable(QStringLiteral("no RT_ICON #%1").arg(entry->id)));
    QCOMPARE(image->data.size(), entry->bytesInRes);

    const QByteArray& data = image->data;
    if (data.startsWith("\x89PNG\r\n\x1a\n")) {
        const QImage png = QImage::fromData(data, "PNG");
        QCOMPARE(png.size(), QSize(size, size));
        QVERIFY(png.hasAlphaChannel());
    } else {
        // BITMAPINFOHEADER; the height counts the colour and the mask bitmaps.
        QVERIFY(data.size() >= 40);
        QCOMPARE(Dword(data, 0), quint32(40));
        QCOMPARE(qint32(Dword(data, 4)), size);
        QCOMPARE(qint32(Dword(data, 8)), 2 * size);
        QCOMPARE(Word(data, 14), quint16(32));
        // The 32-bit colours, then a 1-bit mask whose rows are padded to a DWORD.
        QCOMPARE(data.size(), 40 + 4 * size * size + AlignToDword((size + 7) / 8) * size);
    }
}

void TestWindowsResources::manifestIsResourceOne()
{
    // CREATEPROCESS_MANIFEST_RESOURCE_ID: the one the loader reads for an executable.
    QCOMPARE(OfType(resources_, RtManifest).front()->name, QStringLiteral("#1"));
}

void TestWindowsResources::manifestSetting_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("xmlNamespace");
    QTest::addColumn<QStringList>("values");

    const QString asmV1 = "urn:schemas-microsoft-com:asm.v1";
    const QString identity = "assembly/assemblyIdentity";
    // The project's version, as the four numbers Windows reads.
    const QString windowsVersion = QStringLiteral("%1.%2.%3.0")
                                       .arg(version_.majorVersion())
                                       .arg(version_.minorVersion())
                                       .arg(version_.microVersion());
    QTest::newRow("program: name")
        << identity << "name" << asmV1 << QStringList{"org.solvendo.Solvendo"};
    QTest::newRow("program: version")
        << identity << "version" << asmV1 << QStringList{windowsVersion};
    QTest::newRow("program: description")
        << "assembly/description" << QString() << asmV1
        << QStringList{"Drill for linear equations in one variable"};
    const QString common = "assembly/dependency/dependentAssembly/assemblyIdentity";
    QTest::newRow("common controls: name")
        << common << "name" << asmV1 << QStringList{"Microsoft.Windows.Common-Controls"};
    QTest::newRow("common controls: version 6")
        << common << "version" << asmV1 << QStringList{"6.0.0.0"};
    QTest::newRow("common controls: key")
        << common << "publicKeyToken" << asmV1 << QStringList{"6595b64144ccf1df"};
    QTest::newRow("common controls: type") << common << "type" << asmV1 << QStringList{"win32"};
    QTest::newRow("runs with the user's rights")
        << "assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel"
        << "level"
        << "urn:schemas-microsoft-com:asm.v3" << QStringList{"asInvoker"};
    QTest::newRow("not DPI aware")
        << "assembly/application/windowsSettings/dpiAware" << QString()
        << "http://schemas.microsoft.com/SMI/2005/WindowsSettings" << QStringList{"false"};
    QTest::newRow("supports Vista, 7, 8, 8.1 and 10")
        << "assembly/compatibility/application/supportedOS"
        << "Id"
        << "urn:schemas-microsoft-com:compatibility.v1"
        << QStringList{
               "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
               "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
               "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};
}

// Windows ignores a setting in the wrong namespace, so the namespace is checked as well.
void TestWindowsResources::manifestSetting()
{
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QString, xmlNamespace);
    QFETCH(QStringList, values);

    QCOMPARE(manifestNamespaces_[element], std::set<QString>{xmlNamespace});
    QStringList found = manifestValues_[attribute.isEmpty() ? element : element + '@' + attribute];
    found.sort();
    values.sort();
    QCOMPARE(found, values);
}

void TestWindowsResources::windowIconImage_data()
{
    iconImage_data();
}

// The window icon that Application sets on every system comes from these images.
void TestWindowsResources::windowIconImage()
{
    QFETCH(int, size);
    const QImage image(QStringLiteral(":/icons/%1x%1/solvendo.png").arg(size));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image.depth(), 32);
    QVERIFY(image.hasAlphaChannel());
}

// The numbers that deployment tools compare: the project's version in both, for a program.
void TestWindowsResources::fixedVersion()
{
    const quint32 high = quint32(version_.majorVersion()) << 16 | quint32(version_.minorVersion());
    const quint32 low = quint32(version_.microVersion()) << 16;
    QCOMPARE(fixed_.fileMs, high);
    QCOMPARE(fixed_.fileLs, low);
    QCOMPARE(fixed_.productMs, high);
    QCOMPARE(fixed_.productLs, low);
    QCOMPARE(fixed_.flags, 0u); // a release
    QCOMPARE(fixed_.type, 1u);  // VFT_APP
}

void TestWindowsResources::versionText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    const QString version = QStringLiteral(SOLVENDO_EXPECTED_VERSION);
    QTest::newRow("file description") << "FileDescription"
                                      << "Solvendo";
    QTest::newRow("product name") << "ProductName"
                                  << "Solvendo";
    QTest::newRow("file version") << "FileVersion" << version;
    QTest::newRow("product version") << "ProductVersion" << version;
    QTest::newRow("copyright and licence")
        << "LegalCopyright"
        << "Copyright (C) 2026 Solvendo developers. Licensed under GPL-3.0-or-later: the GNU "
           "General Public License, version 3 or any later version.";
    QTest::newRow("original file name") << "OriginalFilename"
                                        << "solvendo.exe";
    QTest::newRow("internal name") << "InternalName"
                                   << "solvendo";
    QTest::newRow("company") << "CompanyName"
                             << "Solvendo developers";
}

// Explorer reads each text in the language and code page that Translation names.
void TestWindowsResources::versionText()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    // U.S. English in UTF-16.
    QCOMPARE(translation_, (QList<quint32>{0x0409, 1200}));

    std::optional<QString> found = versionText(name);
    QVERIFY2(found, qPrintable(QStringLiteral("no %1").arg(name)));
#ifdef _WIN32
    // The stored length counts the ending zero, which windres writes and leaves out of the
    // script it reads back.
    QVERIFY2(found->endsWith(QChar(0)), qPrintable(*found));
    found->chop(1);
#endif
    QCOMPARE(*found, value);
}

QTEST_GUILESS_MAIN(TestWindowsResources)
#include "tst_windows_resources.moc"
