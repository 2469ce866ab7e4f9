#include "client/media/CH264StreamHeaderManager.h"

#include "client/media/CH264BitStream.h"

#include <bit>

CH264StreamHeaderManager::CH264StreamHeaderManager()
    : m_bits(std::make_unique<CH264BitStream>())
{
}

CH264StreamHeaderManager::~CH264StreamHeaderManager() = default;

void CH264StreamHeaderManager::WriteUe(std::uint32_t value)
{
    // Exp-Golomb: code number x + 1 in 2 * floor(log2(x + 1)) + 1 bits.
    const std::uint64_t code = std::uint64_t(value) + 1;
    const int exponent = std::bit_width(code) - 1;
    if (exponent > 0)
        m_bits->PutBits(exponent, 0);
    // The remaining exponent + 1 bits hold the code itself; split so that no call exceeds 32 bits.
    const int total = exponent + 1;
    if (total > 32) {
        m_bits->PutBits(total - 32, std::uint32_t(code >> 32));
        m_bits->PutBits(32, std::uint32_t(code));
    } else {
        m_bits->PutBits(total, std::uint32_t(code));
    }
}

void CH264StreamHeaderManager::WriteSe(std::int32_t value)
{
    const std::int64_t v = value;
    WriteUe(std::uint32_t(v > 0 ? 2 * v - 1 : -2 * v));
}

void CH264StreamHeaderManager::WriteStartCode()
{
    m_bits->PutBits(32, 0x00000001);
}

void CH264StreamHeaderManager::Build(int width, int height, std::uint8_t *destination, int *length)
{
    m_bits->Reset();
    if (width < 16 || height < 16) {
        if (length)
            *length = 0;
        return;
    }

    // Sequence parameter set.
    WriteStartCode();
    m_bits->PutBits(8, 0x67);       // nal_ref_idc 3, nal_unit_type 7
    m_bits->PutBits(8, 66);         // profile_idc: Baseline
    m_bits->PutBits(4, 0);          // constraint_set0..3_flag
    m_bits->PutBits(4, 0);          // reserved_zero_4bits
    m_bits->PutBits(8, 30);         // level_idc 3.0
    WriteUe(0);                     // seq_parameter_set_id
    WriteUe(5);                     // log2_max_frame_num_minus4
    WriteUe(0);                     // pic_order_cnt_type
    WriteUe(6);                     // log2_max_pic_order_cnt_lsb_minus4
    WriteUe(1);                     // num_ref_frames
    m_bits->PutBits(1, 0);          // gaps_in_frame_num_value_allowed_flag
    WriteUe(std::uint32_t(width / 16 - 1));   // pic_width_in_mbs_minus1
    WriteUe(std::uint32_t(height / 16 - 1));  // pic_height_in_map_units_minus1: no rounding up, no cropping
    m_bits->PutBits(1, 1);          // frame_mbs_only_flag
    m_bits->PutBits(1, 1);          // direct_8x8_inference_flag
    m_bits->PutBits(1, 0);          // frame_cropping_flag
    m_bits->PutBits(1, 0);          // vui_parameters_present_flag
    m_bits->TrailingBits();

    // Picture parameter set.
    WriteStartCode();
    m_bits->PutBits(8, 0x68);       // nal_ref_idc 3, nal_unit_type 8
    WriteUe(0);                     // pic_parameter_set_id
    WriteUe(0);                     // seq_parameter_set_id
    m_bits->PutBits(1, 0);          // entropy_coding_mode_flag: CAVLC
    m_bits->PutBits(1, 0);          // pic_order_present_flag
    WriteUe(0);                     // num_slice_groups_minus1
    WriteUe(0);                     // num_ref_idx_l0_active_minus1
    WriteUe(0);                     // num_ref_idx_l1_active_minus1
    m_bits->PutBits(1, 0);          // weighted_pred_flag
    m_bits->PutBits(2, 0);          // weighted_bipred_idc
    WriteSe(0);                     // pic_init_qp_minus26
    WriteSe(0);                     // pic_init_qs_minus26
    WriteSe(2);                     // chroma_qp_index_offset
    m_bits->PutBits(1, 0);          // deblocking_filter_control_present_flag
    m_bits->PutBits(1, 1);          // constrained_intra_pred_flag
    m_bits->PutBits(1, 0);          // redundant_pic_cnt_present_flag
    m_bits->TrailingBits();

    m_bits->Finish(destination, length);
}
