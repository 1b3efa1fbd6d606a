// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles app/solvendo.rc, as the build configured it with the project's version, id,
// description and vendor, with the MinGW resource compiler and reads the .res file back, so
// that a broken icon group, manifest or version information shows up without a Windows build;
// on Windows, reads them from solvendo.exe itself, as Explorer does, and its version
// information through the Win32 version API. Also checks the window icon's images in the Qt
// resource.

#include <QFile>
#include <QImage>
#include <QProcess>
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
    QByteArray data;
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

#ifndef _WIN32
// Reads a type or name field of an entry header: 0xFFFF and an ordinal, or a UTF-16 string
// ended by a zero. Returns false if it runs past `end`.
bool ReadId(const QByteArray& bytes, qsizetype& at, qsizetype end, QString& id)
{
    if (at + 2 > end)
        return false;
    if (Word(bytes, at) == 0xFFFF) {
        if (at + 4 > end)
            return false;
        id = QLatin1Char('#') + QString::number(Word(bytes, at + 2));
        at += 4;
        return true;
    }
    id.clear();
    for (; at + 2 <= end; at += 2) {
        const quint16 unit = Word(bytes, at);
        if (unit == 0) {
            at += 2;
            return true;
        }
        id.append(QChar(unit));
    }
    return false;
}

// Splits a .res file into its entries. The file starts with an empty 32-byte entry that marks
// it as 32-bit; each entry is DataSize, HeaderSize, Type, Name, padding to a DWORD, DataVersion,
// MemoryFlags, LanguageId, Version, Characteristics, then the data padded to a DWORD.
// Returns an error message, empty on success.
QString ParseRes(const QByteArray& bytes, std::vector<Resource>& resources)
{
    bool first = true;
    for (qsizetype at = 0; at < bytes.size();) {
        if (bytes.size() - at < 8)
            return QStringLiteral("entry at %1 is cut short").arg(at);
        const qsizetype dataSize = Dword(bytes, at);
        const qsizetype headerSize = Dword(bytes, at + 4);
        const qsizetype headerEnd = at + headerSize;
        if (headerSize < 8 || headerEnd + dataSize > bytes.size())
            return QStringLiteral("entry at %1 runs past the end of the file").arg(at);

        Resource resource;
        qsizetype field = at + 8;
        if (!ReadId(bytes, field, headerEnd, resource.type) ||
            !ReadId(bytes, field, headerEnd, resource.name))
            return QStringLiteral("type or name of the entry at %1 runs past its header").arg(at);
        // DataVersion, MemoryFlags, LanguageId, Version and Characteristics follow.
        if (AlignToDword(field) + 16 != headerEnd)
            return QStringLiteral("header of the entry at %1 has a wrong size").arg(at);
        resource.data = bytes.mid(headerEnd, dataSize);

        if (first) {
            if (dataSize != 0 || headerSize != 32 || resource.type != "#0" || resource.name != "#0")
                return QStringLiteral("the file does not start with the empty 32-byte entry");
            first = false;
        } else {
            resources.push_back(resource);
        }
        at = AlignToDword(headerEnd + dataSize);
    }
    if (first)
        return QStringLiteral("the file is empty");
    return {};
}

// One block of a VS_VERSIONINFO tree: wLength, wValueLength, wType (1 for text, whose length
// counts UTF-16 units), the key as a UTF-16 string ended by a zero, padding to a DWORD, the
// value, padding, then the children up to wLength.
struct VersionBlock
{
    QString key;
    QByteArray value;
    qsizetype children = 0;
    qsizetype end = 0;
};

bool ReadVersionBlock(const QByteArray& data, qsizetype at, qsizetype limit, VersionBlock& block)
{
    if (at + 6 > limit)
        return false;
    block.end = at + Word(data, at);
    const qsizetype valueSize =
        Word(data, at + 4) == 1 ? 2 * Word(data, at + 2) : Word(data, at + 2);
    if (block.end > limit || block.end < at + 6)
        return false;
    qsizetype field = at + 6;
    if (!ReadId(data, field, block.end, block.key) || block.key.startsWith('#'))
        return false;
    field = AlignToDword(field);
    if (field + valueSize > block.end)
        return false;
    block.value = data.mid(field, valueSize);
    block.children = AlignToDword(field + valueSize);
    return true;
}

// What VerQueryValue finds at `path` ("\\" for the fixed part, "\\A\\B" for a child B of
// the child A): the value's bytes.
std::optional<QByteArray> QueryVersion(const QByteArray& data, const QString& path)
{
    VersionBlock block;
    if (!ReadVersionBlock(data, 0, data.size(), block))
        return std::nullopt;
    for (const QString& key : path.split('\\', Qt::SkipEmptyParts)) {
        VersionBlock child;
        qsizetype at = block.children;
        for (;;) {
            if (!ReadVersionBlock(data, at, block.end, child))
                return std::nullopt;
            if (child.key.compare(key, Qt::CaseInsensitive) == 0)
                break;
            at = AlignToDword(child.end);
        }
        block = child;
    }
    return block.value;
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
        {ResourceId(type), ResourceId(name),
         QByteArray(static_cast<const char*>(data), SizeofResource(module, found))});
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

// One GRPICONENTRY of an icon group: it describes an image and names its RT_ICON resource.
struct GroupIconEntry
{
    int width = 0;
    int height = 0;
    int planes = 0;
    int bitCount = 0;
    qsizetype bytesInRes = 0;
    int id = 0;
};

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
        GroupIconEntry entry;
        // A width or height byte of 0 stands for 256.
        entry.width = quint8(data[at]) == 0 ? 256 : quint8(data[at]);
        entry.height = quint8(data[at + 1]) == 0 ? 256 : quint8(data[at + 1]);
        entry.planes = Word(data, at + 4);
        entry.bitCount = Word(data, at + 6);
        entry.bytesInRes = Dword(data, at + 8);
        entry.id = Word(data, at + 12);
        entries.push_back(entry);
    }
    return {};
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

    QTemporaryDir dir_;
    std::vector<Resource> resources_;
    std::vector<GroupIconEntry> group_;
    // Values by element path ("assembly/.../element" for text, "...@attribute" for
    // attributes), and the namespaces each element path was seen in.
    std::map<QString, QStringList> manifestValues_;
    std::map<QString, std::set<QString>> manifestNamespaces_;
    // The VS_VERSIONINFO block and the project's version.
    QByteArray versionInfo_;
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
#else
    const QString windres = QStandardPaths::findExecutable("x86_64-w64-mingw32-windres");
    QVERIFY2(!windres.isEmpty(),
             "x86_64-w64-mingw32-windres not found; install binutils-mingw-w64-x86-64");
    QVERIFY2(dir_.isValid(), qPrintable(dir_.errorString()));

    const QString resPath = dir_.filePath("solvendo.res");
    QStringList arguments;
    // windres preprocesses with MinGW's gcc; without it, the host compiler does as well.
    if (QStandardPaths::findExecutable("x86_64-w64-mingw32-gcc").isEmpty())
        arguments << QStringLiteral("--preprocessor=" SOLVENDO_PREPROCESSOR)
                  << "--preprocessor-arg=-E"
                  << "--preprocessor-arg=-xc"
                  << "--preprocessor-arg=-DRC_INVOKED";
    arguments << "-O"
              << "res"
              << "-o" << resPath << QStringLiteral(SOLVENDO_RESOURCE_SCRIPT);

    QProcess process;
    process.setWorkingDirectory(dir_.path());
    process.start(windres, arguments);
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

    QFile res(resPath);
    QVERIFY2(res.open(QIODevice::ReadOnly), qPrintable(res.errorString()));
    const QString error = ParseRes(res.readAll(), resources_);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto versions = OfType(resources_, RtVersion);
    QCOMPARE(versions.size(), size_t(1));
    versionInfo_ = versions.front()->data;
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
    const auto fixed = QueryVersion(versionInfo_, QStringLiteral("\\"));
    QVERIFY(fixed);
    // VS_FIXEDFILEINFO: 13 DWORDs, the first its signature.
    QCOMPARE(fixed->size(), 52);
    QCOMPARE(Dword(*fixed, 0), quint32(0xFEEF04BD));
    const quint32 high = quint32(version_.majorVersion()) << 16 | quint32(version_.minorVersion());
    const quint32 low = quint32(version_.microVersion()) << 16;
    QCOMPARE(Dword(*fixed, 8), high);  // dwFileVersionMS
    QCOMPARE(Dword(*fixed, 12), low);  // dwFileVersionLS
    QCOMPARE(Dword(*fixed, 16), high); // dwProductVersionMS
    QCOMPARE(Dword(*fixed, 20), low);  // dwProductVersionLS
    QCOMPARE(Dword(*fixed, 28), 0u);   // dwFileFlags: a release
    QCOMPARE(Dword(*fixed, 36), 1u);   // dwFileType: VFT_APP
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
    const auto translation =
        QueryVersion(versionInfo_, QStringLiteral("\\VarFileInfo\\Translation"));
    QVERIFY(translation);
    QCOMPARE(translation->size(), 4);
    // U.S. English in UTF-16.
    QCOMPARE(Word(*translation, 0), quint16(0x0409));
    QCOMPARE(Word(*translation, 2), quint16(1200));

    const QString path = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                             .arg(Word(*translation, 0), 4, 16, QLatin1Char('0'))
                             .arg(Word(*translation, 2), 4, 16, QLatin1Char('0'))
                             .arg(name);
    const auto text = QueryVersion(versionInfo_, path);
    QVERIFY2(text, qPrintable(QStringLiteral("no %1").arg(path)));
    QString found =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(text->constData()), text->size() / 2);
    // The stored length counts the ending zero.
    QVERIFY2(found.endsWith(QChar(0)), qPrintable(found));
    found.chop(1);
    QCOMPARE(found, value);
}

QTEST_GUILESS_MAIN(TestWindowsResources)
#include "tst_windows_resources.moc"
