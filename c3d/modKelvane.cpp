/*
 * Opens a C3D file and turns its fixed header into numbers the rest of the program can use.
 * OpenC3dFile drops the previous file, opens the new one, runs OpenHeaderStage and, only if that
 * succeeds, TrialSetupStage; a failed open leaves the file closed. The header stage copies the
 * stored bytes into state_.Header first, because the later steps find the parameter section and
 * the number format through it.
 */
#include "c3d/modKelvane.h"

#include <cstring>

namespace c3d {

// The texts are literals, so the caller frees nothing and never gets null. kOpenOk and any code
// without a case give an empty string.
const char* OpenResultMessage(OpenResult code) {
    switch (code) {
        case kOpenFileError: return "File open error while attempting to open C3D file.";
        case kOpenNotC3d: return "Not a valid C3D file.  The file key value was not found.";
        case kOpenBadProcessor:
            return "Data not stored as eiher Intel (IEEE) or DEC format.  (MIPS format not supported.)  Can't read "
                   "this C3D file.";
        case kOpenSeveralSubjects:
            return "More than one subject (patient) was found in the file.  These files can not be read.";
        case kOpenBadScale: return "The scale factor used for scaling data is corrupted.  Can't read this C3D file.";
        case kOpenNoPointLabels:
            return "No point labels were defined in this file (or label count variable is corrupt).  Can't read this "
                   "C3D file.";
        case kOpenNoFrames:
            return "No frames were stored in this file (or frame count variable is corrupt).  Can't read this C3D "
                   "file.";
        case kOpenNoFrameRate: return "The point frame rate is not set.  Can't read this C3D file.";
        case kOpenFileChanged: return "The file changed while it was being read.";
        default: return "";
    }
}

OpenResult modKelvane::OpenC3dFile(const std::string& path) {
    CloseC3dFile();
    state_.OpenC3dFileSpec = path;
    openFailureReason_.clear();
    if (!state_.C3dFile.Open(path, &openFailureReason_)) {
        CloseC3dFile();
        return kOpenFileError;
    }
    // The second stage runs only on a good header, so the code returned is that of the first check
    // that failed.
    OpenResult code = OpenHeaderStage();
    if (code == kOpenOk) code = TrialSetupStage();
    // Whatever the checks found, they found it in bytes that are not the file's.
    if (FileChanged()) code = kOpenFileChanged;
    if (code != kOpenOk) CloseC3dFile();
    return code;
}

// Closes the file view only. The header, labels and events in state_ keep their last values, so
// IsOpen tells whether a file is behind them.
void modKelvane::CloseC3dFile() { state_.C3dFile.Close(); }

ParamSectionHeader modKelvane::ReadParamSectionHeader() const {
    const auto& file = state_.C3dFile;
    // Blocks are 512 bytes and both blocks and positions count from 1: block 2 starts at (2 - 1) *
    // 512 + 1 = 513.
    const int64_t at = (static_cast<int64_t>(state_.Header.ParamBlockPointer) - 1) * 512 + 1;
    return {file.ByteAt(at), file.ByteAt(at + 1), file.ByteAt(at + 2), file.ByteAt(at + 3)};
}

OpenResult modKelvane::OpenHeaderStage() {
    const auto& file = state_.C3dFile;
    using At = HeaderPosition;
    C3dHeader h;
    h.ParamBlockPointer = file.ByteAt(At::ParamBlockPointer);
    h.FileID = file.ByteAt(At::FileID);
    h.PointLabelCount = file.ReadInt16(At::PointLabelCount);
    h.AnalogValuesPerFrame = file.ReadInt16(At::AnalogValuesPerFrame);
    h.FirstPointFrameNumber = file.ReadInt16(At::FirstPointFrameNumber);
    h.LastPointFrameNumber = file.ReadInt16(At::LastPointFrameNumber);
    h.MaxInterpolationGapAllowed = file.ReadInt16(At::MaxInterpolationGapAllowed);
    // The reals are copied as raw bytes here and are not usable numbers until FixRealFormat has
    // run below.
    file.Read(At::ScaleFactor, &h.ScaleFactor, 4);
    h.FirstMarkerAndAnalogBlockPointer = file.ReadInt16(At::FirstMarkerAndAnalogBlockPointer);
    h.AnalogSamplesPerChannel = file.ReadInt16(At::AnalogSamplesPerChannel);
    file.Read(At::PointFrameRate, &h.PointFrameRate, 4);
    h.Reserved1 = file.ReadText(At::Reserved1, 274);
    h.EventDataFlag = file.ReadInt16(At::EventDataFlag);
    h.TimedEventsCount = file.ReadInt16(At::TimedEventsCount);
    h.Reserved2 = file.ReadText(At::Reserved2, 2);
    h.EventTimes.Resize(kHeaderEventSlots);
    h.EventDisplaySwitches.Resize(kHeaderEventSlots);
    h.EventLabels.Resize(kHeaderEventSlots);
    // Slot i sits i - 1 entries past the base: slot 3 has its time at +8, its switch at +2 and its
    // label at +8.
    for (int i = 1; i <= kHeaderEventSlots; ++i) {
        file.Read(At::EventTimes + 4 * (i - 1), &h.EventTimes(i), 4);
        h.EventDisplaySwitches(i) = file.ByteAt(At::EventDisplaySwitches + (i - 1));
        h.EventLabels(i) = file.ReadText(At::EventLabels + 4 * (i - 1), 4);
    }
    h.Reserved3 = file.ReadText(At::Reserved3, 2);
    h.Reserved4 = file.ReadText(At::Reserved4, 44);
    // This must come before ReadParamSectionHeader, which takes ParamBlockPointer from
    // state_.Header and not from h.
    state_.Header = h;
    C3dHeader& header = state_.Header;

    if (header.FileID != 0x50) return kOpenNotC3d;
    const uint8_t processor = ReadParamSectionHeader().ProcessorType;
    if (processor != kProcessorIntel && processor != kProcessorDec) return kOpenBadProcessor;
    header.ProcessorType = processor;
    // The first parameter follows the four section header bytes: for block 2 that is 512 + 5 =
    // 517.
    header.SeekPtrForFirstC3dParam = (static_cast<int32_t>(header.ParamBlockPointer) - 1) * 512 + 5;

    FixRealFormat(header.ScaleFactor);
    FixRealFormat(header.PointFrameRate);
    FixRealFormatArray(header.EventTimes);

    // 40 values at 10 samples per channel make 4 channels. A count of zero or less gives 0
    // channels instead of a division by zero.
    header.AnalogChannelsCount =
        header.AnalogSamplesPerChannel > 0
            ? static_cast<float>(static_cast<double>(header.AnalogValuesPerFrame) / header.AnalogSamplesPerChannel)
            : 0.0f;
    header.AnalogFrameRate =
        static_cast<float>(static_cast<double>(header.PointFrameRate) * header.AnalogSamplesPerChannel);
    header.SeekPtrForFirstFrameData = (UnsignedWordValue(header.FirstMarkerAndAnalogBlockPointer) - 1) * 512 + 1;
    // The frame count wraps as a 16-bit difference would.
    header.PointFrameCount = static_cast<int16_t>(static_cast<uint16_t>(header.LastPointFrameNumber) -
                                                  static_cast<uint16_t>(header.FirstPointFrameNumber) + 1u);
    // Frames 1 to 450 give 450; first 10 with last 9 gives 0 and is refused, as is a count that
    // wrapped to a negative number.
    if (header.PointFrameCount < 1) return kOpenNoFrames;
    return kOpenOk;
}

}  // namespace c3d
