#include "c3d/modKelvane.h"

#include <cstring>

namespace c3d {

const char* OpenResultMessage(int code) {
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

int modKelvane::OpenC3dFile(const std::string& path) {
    CloseC3dFile();
    state_.OpenC3dFileSpec = path;
    if (!state_.C3dFile.Open(path)) {
        CloseC3dFile();
        return kOpenFileError;
    }
    int code = OpenHeaderStage();
    if (code == kOpenOk) code = TrialSetupStage();
    // Whatever the checks found, they found it in bytes that are not the file's.
    if (FileChanged()) code = kOpenFileChanged;
    if (code != kOpenOk) CloseC3dFile();
    return code;
}

void modKelvane::CloseC3dFile() { state_.C3dFile.Close(); }

ParamSectionHeader modKelvane::ReadParamSectionHeader() const {
    const auto& file = state_.C3dFile;
    const int64_t at = (static_cast<int64_t>(state_.Header.ParamBlockPointer) - 1) * 512 + 1;
    return {file.ByteAt(at), file.ByteAt(at + 1), file.ByteAt(at + 2), file.ByteAt(at + 3)};
}

int modKelvane::OpenHeaderStage() {
    const auto& file = state_.C3dFile;
    C3dHeader h;
    h.ParamBlockPointer = file.ByteAt(1);
    h.FileID = file.ByteAt(2);
    h.PointLabelCount = file.ReadInt16(3);
    h.AnalogValuesPerFrame = file.ReadInt16(5);
    h.FirstPointFrameNumber = file.ReadInt16(7);
    h.LastPointFrameNumber = file.ReadInt16(9);
    h.MaxInterpolationGapAllowed = file.ReadInt16(11);
    file.Read(13, &h.ScaleFactor, 4);
    h.FirstMarkerAndAnalogBlockPointer = file.ReadInt16(17);
    h.AnalogSamplesPerChannel = file.ReadInt16(19);
    file.Read(21, &h.PointFrameRate, 4);
    h.Reserved1 = file.ReadText(25, 274);
    h.EventDataFlag = file.ReadInt16(299);
    h.TimedEventsCount = file.ReadInt16(301);
    h.Reserved2 = file.ReadText(303, 2);
    h.EventTimes.Resize(kHeaderEventSlots);
    h.EventDisplaySwitches.Resize(kHeaderEventSlots);
    h.EventLabels.Resize(kHeaderEventSlots);
    for (int i = 1; i <= kHeaderEventSlots; ++i) {
        file.Read(305 + 4 * (i - 1), &h.EventTimes(i), 4);
        h.EventDisplaySwitches(i) = file.ByteAt(377 + (i - 1));
        h.EventLabels(i) = file.ReadText(397 + 4 * (i - 1), 4);
    }
    h.Reserved3 = file.ReadText(395, 2);
    h.Reserved4 = file.ReadText(469, 44);
    state_.Header = h;
    C3dHeader& header = state_.Header;

    if (header.FileID != 0x50) return kOpenNotC3d;
    const uint8_t processor = ReadParamSectionHeader().ProcessorType;
    if (processor != kProcessorIntel && processor != kProcessorDec) return kOpenBadProcessor;
    header.ProcessorType = processor;
    header.SeekPtrForFirstC3dParam = (static_cast<int32_t>(header.ParamBlockPointer) - 1) * 512 + 5;

    FixRealFormat(header.ScaleFactor);
    FixRealFormat(header.PointFrameRate);
    FixRealFormatArray(header.EventTimes);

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
    if (header.PointFrameCount < 1) return kOpenNoFrames;
    return kOpenOk;
}

}  // namespace c3d
