// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli jgi encode [--q N] INPUT OUTPUT.jgi
// velmora-cli jgi decode INPUT.jgi OUTPUT
#include "Commands.h"
#include "JgiReader.h"
#include "JgiWriter.h"

namespace {

// Converts between ordinary photos and JGI files. One options object serves both subcommands, each
// filling its own argument list, while the callback on jgi itself answers when neither was chosen.
// The JGI side goes straight through ReadJGI or WriteJGI, the photo side through LoadInput or
// SaveOutput.
struct JgiOptions {
    std::vector<std::string> encodeArguments, decodeArguments, unknown;
    std::optional<std::string> levelText;
};

int RunEncode(const JgiOptions &options) {
    const Arguments &arguments = options.encodeArguments;
    if (arguments.size() != 2) return Fail("jgi encode needs INPUT OUTPUT.jgi", kExitUsage);
    // Without --q the level stays 0. With it, the assignment in the condition replaces the 0, and
    // a failed parse returns at once, so `level` holds a value when it is dereferenced below.
    std::optional<uint32_t> level = 0;
    if (options.levelText && !(level = ParseUInt32(*options.levelText)))
        return Fail("--q needs an unsigned 32-bit integer", kExitUsage);

    Image picture;
    if (!LoadInput(picture, arguments[0])) return Fail("cannot read " + arguments[0]);
    if (!WriteJGI(picture, arguments[1], *level)) return Fail("cannot write " + arguments[1]);
    return kExitSuccess;
}

int RunDecode(const JgiOptions &options) {
    const Arguments &arguments = options.decodeArguments;
    if (arguments.size() != 2) return Fail("jgi decode needs INPUT.jgi OUTPUT", kExitUsage);
    Image picture;
    // ReadJGI does not pass through LoadInput, so this photo adds no metadata and no input for
    // SaveOutput to work with.
    if (!ReadJGI(picture, arguments[0])) return Fail("cannot read " + arguments[0]);
    if (!SaveOutput(picture, arguments[1])) return Fail("cannot write " + arguments[1]);
    return kExitSuccess;
}

}  // namespace

// The options object is held by three callbacks and so lives as long as the parser keeps them.
void AddJgiCommand(CLI::App &program, int &status) {
    auto options = std::make_shared<JgiOptions>();
    CLI::App *jgi = program.add_subcommand("jgi", "Writes or reads the artwork format: jgi encode|decode ...");
    // Any other word after jgi is refused with the tool's own message.
    jgi->add_option("ACTION", options->unknown)->group("");
    CLI::App *encode =
        jgi->add_subcommand("encode", "Writes a photo as a JGI file: jgi encode [--q N] INPUT OUTPUT.jgi");
    encode->add_option("INPUT OUTPUT.jgi", options->encodeArguments, "the photo and the JGI file to write")
        ->type_name("");
    encode->add_option("--q", options->levelText, "the compression level (default: 0, uncompressed)")->type_name("N");
    AddPhotoOptions(*encode);
    encode->callback([options, &status] { status = RunEncode(*options); });
    CLI::App *decode = jgi->add_subcommand("decode", "Reads a JGI file into a photo: jgi decode INPUT.jgi OUTPUT");
    decode->add_option("INPUT.jgi OUTPUT", options->decodeArguments, "the JGI file and the photo to write")
        ->type_name("");
    AddPhotoOptions(*decode);
    decode->callback([options, &status] { status = RunDecode(*options); });
    // This callback also runs after encode or decode has run, so without the test for an empty
    // list it would overwrite their status. For "jgi pack" the list is empty and `unknown` holds
    // "pack", which the message then names.
    jgi->callback([jgi, options, &status] {
        if (jgi->get_subcommands().empty())
            status = options->unknown.empty()
                         ? Fail("jgi needs encode or decode", kExitUsage)
                         : Fail("jgi needs encode or decode, not " + options->unknown.front(), kExitUsage);
    });
}
