// shader-pack: bakes one version 440 shader source into the pack that Qt Quick 5.15 loads when it
// renders through its rendering hardware interface (a serialized QShader, picked by the "+qsb"
// file selector). Qt 5.15 ships no baker of its own, and Qt 6's qsb writes a format 5.15 refuses,
// so this wraps the two compilers Qt's baker is built on:
//   glslangValidator  the source to Vulkan SPIR-V;
//   spirv-cross       SPIR-V to GLSL 100 es, 120 and 150, HLSL 5.0 and Metal 1.2, and the
//                     reflection from which the pack's QShaderDescription is filled.
//
//   shader-pack --glslang <glslangValidator> --spirv-cross <spirv-cross> --output <pack> <source>
//
// The stage comes from the source's suffix (.vert, .frag). The tool covers what Qt Quick's shader
// effects declare: stage inputs and outputs, uniform blocks of scalars, vectors and matrices, and
// combined image samplers; anything else is refused rather than described wrongly.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtGui/private/qshader_p.h>
#include <QtGui/private/qshaderdescription_p_p.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

using Description = QShaderDescription;

struct StageRow
{
    const char* suffix; // also glslangValidator's stage name
    QShader::Stage stage;
};

const StageRow stages[] = {
    {"vert", QShader::VertexStage},
    {"frag", QShader::FragmentStage},
};

// One variant of the pack and the spirv-cross arguments that produce it. The GLSL variants hold
// their uniform blocks as plain uniform structs (what Qt 5.15's OpenGL back end sets member by
// member) and no "binding" layouts (GL_ARB_shading_language_420pack is not everywhere).
struct VariantRow
{
    QShader::Source source;
    int version;
    QShaderVersion::Flags flags;
    const char* entryPoint;
    QStringList arguments;
};

const QStringList plainGlsl{QStringLiteral("--glsl-emit-ubo-as-plain-uniforms"), QStringLiteral("--no-420pack-extension")};

// Metal takes the SPIR-V bindings as its buffer, texture and sampler indices, and HLSL's
// registers follow them too: the 1:1 mapping Qt's back ends assume when a pack has no binding map.
const VariantRow variants[] = {
    {QShader::GlslShader, 100, QShaderVersion::GlslEs, "main",
     QStringList{QStringLiteral("--version"), QStringLiteral("100"), QStringLiteral("--es")} + plainGlsl},
    {QShader::GlslShader, 120, {}, "main",
     QStringList{QStringLiteral("--version"), QStringLiteral("120"), QStringLiteral("--no-es")} + plainGlsl},
    {QShader::GlslShader, 150, {}, "main",
     QStringList{QStringLiteral("--version"), QStringLiteral("150"), QStringLiteral("--no-es")} + plainGlsl},
    {QShader::HlslShader, 50, {}, "main", {QStringLiteral("--hlsl"), QStringLiteral("--shader-model"), QStringLiteral("50")}},
    {QShader::MslShader, 12, {}, "main0",
     {QStringLiteral("--msl"), QStringLiteral("--msl-version"), QStringLiteral("10200"), QStringLiteral("--msl-decoration-binding")}},
};

// The GLSL type names spirv-cross reflects, with the description's type. A matrix's size in a
// block is its columns times its matrix stride; any other member's is its components times 4.
struct TypeRow
{
    const char* name;
    Description::VariableType type;
    int components;
    int columns;
};

const TypeRow types[] = {
    {"float", Description::Float, 1, 0},     {"vec2", Description::Vec2, 2, 0},
    {"vec3", Description::Vec3, 3, 0},       {"vec4", Description::Vec4, 4, 0},
    {"mat2", Description::Mat2, 0, 2},       {"mat3", Description::Mat3, 0, 3},
    {"mat4", Description::Mat4, 0, 4},       {"int", Description::Int, 1, 0},
    {"ivec2", Description::Int2, 2, 0},      {"ivec3", Description::Int3, 3, 0},
    {"ivec4", Description::Int4, 4, 0},      {"uint", Description::Uint, 1, 0},
    {"uvec2", Description::Uint2, 2, 0},     {"uvec3", Description::Uint3, 3, 0},
    {"uvec4", Description::Uint4, 4, 0},     {"sampler2D", Description::Sampler2D, 0, 0},
    {"sampler3D", Description::Sampler3D, 0, 0}, {"samplerCube", Description::SamplerCube, 0, 0},
    {"sampler2DArray", Description::Sampler2DArray, 0, 0},
};

// The reflection's resource lists this tool does not describe.
const char* const unsupportedResources[] = {"ssbos", "images", "push_constants", "separate_images",
                                            "separate_samplers", "subpass_inputs", "acceleration_structures"};

// Bakes one source; the first failure is kept, and every step after it does nothing.
class Baker
{
public:
    Baker(const QString& glslang, const QString& spirvCross) : m_glslang(glslang), m_spirvCross(spirvCross) {}

    QByteArray bake(const QString& sourcePath);
    const QString& error() const { return m_error; }

private:
    bool failed() const { return !m_error.isEmpty(); }
    void fail(const QString& message)
    {
        if (!failed()) {
            m_error = message;
        }
    }

    QByteArray run(const QString& program, const QStringList& arguments);
    const TypeRow* typeNamed(const QJsonObject& variable);
    Description::InOutVariable inOutVariable(const QJsonObject& reflected);
    Description::BlockVariable blockMember(const QJsonObject& reflected);
    QString instanceName(const QString& blockName, const QByteArray& glsl);
    Description describe(const QJsonObject& reflection, const QByteArray& glsl);

    QString m_glslang;
    QString m_spirvCross;
    QString m_error;
};

QByteArray Baker::run(const QString& program, const QStringList& arguments)
{
    if (failed()) {
        return QByteArray();
    }
    QProcess process;
    process.start(program, arguments);
    const bool exited = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    if (exited && process.exitCode() == 0) {
        return process.readAllStandardOutput();
    }
    process.kill();
    fail(QStringLiteral("%1 %2: %3\n%4%5")
             .arg(program, arguments.join(QLatin1Char(' ')),
                  exited ? QStringLiteral("exit code %1").arg(process.exitCode()) : process.errorString(),
                  QString::fromLocal8Bit(process.readAllStandardOutput()),
                  QString::fromLocal8Bit(process.readAllStandardError())));
    return QByteArray();
}

// The variable's type row; arrays and unknown types are refused.
const TypeRow* Baker::typeNamed(const QJsonObject& variable)
{
    const QString name = variable.value(QLatin1String("name")).toString();
    if (variable.contains(QLatin1String("array"))) {
        fail(QStringLiteral("%1: arrays are not supported").arg(name));
        return nullptr;
    }
    const QString type = variable.value(QLatin1String("type")).toString();
    for (const TypeRow& row : types) {
        if (type == QLatin1String(row.name)) {
            return &row;
        }
    }
    fail(QStringLiteral("%1: type %2 is not supported").arg(name, type));
    return nullptr;
}

Description::InOutVariable Baker::inOutVariable(const QJsonObject& reflected)
{
    Description::InOutVariable variable;
    if (const TypeRow* type = typeNamed(reflected)) {
        variable.name = reflected.value(QLatin1String("name")).toString();
        variable.type = type->type;
        variable.location = reflected.value(QLatin1String("location")).toInt(-1);
        variable.binding = reflected.value(QLatin1String("binding")).toInt(-1);
        variable.descriptorSet = reflected.value(QLatin1String("set")).toInt(-1);
    }
    return variable;
}

Description::BlockVariable Baker::blockMember(const QJsonObject& reflected)
{
    Description::BlockVariable member;
    const TypeRow* type = typeNamed(reflected);
    if (!type) {
        return member;
    }
    member.name = reflected.value(QLatin1String("name")).toString();
    member.type = type->type;
    member.offset = reflected.value(QLatin1String("offset")).toInt();
    member.matrixStride = reflected.value(QLatin1String("matrix_stride")).toInt();
    member.matrixIsRowMajor = reflected.value(QLatin1String("row_major")).toBool();
    member.size = type->columns > 0 ? type->columns * member.matrixStride : type->components * 4;
    if (member.size <= 0) {
        fail(QStringLiteral("%1: a %2 cannot be a block member").arg(member.name, QLatin1String(type->name)));
    }
    return member;
}

// Without uniform blocks, GLSL declares a block as "uniform <block> <instance>;", and Qt's OpenGL
// back end addresses the members as "<instance>.<member>": the instance name has to be the one
// spirv-cross chose (for an anonymous block, "_" and the variable's id).
QString Baker::instanceName(const QString& blockName, const QByteArray& glsl)
{
    const QRegularExpression declaration(
        QStringLiteral("\\buniform\\s+%1\\s+(\\w+)\\s*;").arg(QRegularExpression::escape(blockName)));
    const QRegularExpressionMatch match = declaration.match(QString::fromUtf8(glsl));
    if (!match.hasMatch()) {
        fail(QStringLiteral("no declaration of the uniform block %1 in the GLSL").arg(blockName));
    }
    return match.captured(1);
}

Description Baker::describe(const QJsonObject& reflection, const QByteArray& glsl)
{
    Description description;
    for (const char* key : unsupportedResources) {
        if (!reflection.value(QLatin1String(key)).toArray().isEmpty()) {
            fail(QStringLiteral("%1 are not supported").arg(QLatin1String(key)));
        }
    }
    QShaderDescriptionPrivate* d = QShaderDescriptionPrivate::get(&description);
    for (const QJsonValue& input : reflection.value(QLatin1String("inputs")).toArray()) {
        d->inVars.append(inOutVariable(input.toObject()));
    }
    for (const QJsonValue& output : reflection.value(QLatin1String("outputs")).toArray()) {
        d->outVars.append(inOutVariable(output.toObject()));
    }
    for (const QJsonValue& texture : reflection.value(QLatin1String("textures")).toArray()) {
        d->combinedImageSamplers.append(inOutVariable(texture.toObject()));
    }
    const QJsonObject blockTypes = reflection.value(QLatin1String("types")).toObject();
    for (const QJsonValue& value : reflection.value(QLatin1String("ubos")).toArray()) {
        const QJsonObject ubo = value.toObject();
        Description::UniformBlock block;
        block.blockName = ubo.value(QLatin1String("name")).toString();
        block.structName = instanceName(block.blockName, glsl);
        block.size = ubo.value(QLatin1String("block_size")).toInt();
        block.binding = ubo.value(QLatin1String("binding")).toInt(-1);
        block.descriptorSet = ubo.value(QLatin1String("set")).toInt(-1);
        const QJsonObject blockType = blockTypes.value(ubo.value(QLatin1String("type")).toString()).toObject();
        for (const QJsonValue& member : blockType.value(QLatin1String("members")).toArray()) {
            block.members.append(blockMember(member.toObject()));
        }
        d->uniformBlocks.append(block);
    }
    return description;
}

QByteArray Baker::bake(const QString& sourcePath)
{
    const QString suffix = QFileInfo(sourcePath).suffix();
    const auto stage = std::find_if(std::begin(stages), std::end(stages),
                                    [&suffix](const StageRow& row) { return suffix == QLatin1String(row.suffix); });
    if (stage == std::end(stages)) {
        fail(QStringLiteral("%1: the suffix names no supported stage (.vert, .frag)").arg(sourcePath));
        return QByteArray();
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        fail(QStringLiteral("no temporary folder: %1").arg(work.errorString()));
        return QByteArray();
    }
    const QString spirvPath = work.filePath(QStringLiteral("shader.spv"));
    run(m_glslang, {QStringLiteral("-V"), QStringLiteral("--target-env"), QStringLiteral("vulkan1.0"), QStringLiteral("-S"),
                    suffix, QStringLiteral("-o"), spirvPath, sourcePath});
    if (failed()) {
        return QByteArray();
    }
    QFile spirv(spirvPath);
    if (!spirv.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1").arg(spirvPath));
        return QByteArray();
    }

    QShader shader;
    shader.setStage(stage->stage);
    shader.setShader(QShaderKey(QShader::SpirvShader, QShaderVersion(100)), QShaderCode(spirv.readAll()));
    QByteArray glsl;
    for (const VariantRow& variant : variants) {
        const QByteArray code = run(m_spirvCross, QStringList{spirvPath} + variant.arguments);
        if (variant.source == QShader::GlslShader && glsl.isEmpty()) {
            glsl = code;
        }
        shader.setShader(QShaderKey(variant.source, QShaderVersion(variant.version, variant.flags)),
                         QShaderCode(code, variant.entryPoint));
    }
    const QByteArray reflected = run(m_spirvCross, {spirvPath, QStringLiteral("--reflect")});
    if (failed()) {
        return QByteArray();
    }
    QJsonParseError error;
    const QJsonDocument reflection = QJsonDocument::fromJson(reflected, &error);
    if (!reflection.isObject()) {
        fail(QStringLiteral("unreadable reflection: %1").arg(error.errorString()));
        return QByteArray();
    }
    shader.setDescription(describe(reflection.object(), glsl));
    if (failed()) {
        return QByteArray();
    }
    const QByteArray pack = shader.serialized();
    if (QShader::fromSerialized(pack) != shader) {
        fail(QStringLiteral("the pack does not read back"));
        return QByteArray();
    }
    return pack;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // The last bytes wait in the file's buffer, and a commit would not say that a full disk
    // refused them: the flush is what keeps a truncated pack from replacing the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // The pack lists its variants in hash order: a fixed seed bakes the same bytes every time.
    qSetGlobalQHashSeed(0);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Bakes a version 440 shader into a Qt 5.15 shader pack."));
    parser.addHelpOption();
    const QCommandLineOption glslang(QStringLiteral("glslang"), QStringLiteral("glslangValidator to run."),
                                     QStringLiteral("path"), QStringLiteral("glslangValidator"));
    const QCommandLineOption spirvCross(QStringLiteral("spirv-cross"), QStringLiteral("spirv-cross to run."),
                                        QStringLiteral("path"), QStringLiteral("spirv-cross"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("The pack to write."),
                                    QStringLiteral("path"));
    parser.addOptions({glslang, spirvCross, output});
    parser.addPositionalArgument(QStringLiteral("source"), QStringLiteral("The version 440 source (.vert or .frag)."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet(output)) {
        parser.showHelp(2);
    }
    Baker baker(parser.value(glslang), parser.value(spirvCross));
    const QByteArray pack = baker.bake(parser.positionalArguments().constFirst());
    QString error = baker.error();
    if (error.isEmpty() && writeFile(parser.value(output), pack, &error)) {
        return 0;
    }
    std::fprintf(stderr, "shader-pack: %s\n", qPrintable(error));
    return 1;
}
