/* A DOS .COM program: one flat image loaded at offset 100h of its segment. Code, read-only data,
   the constructor table and data follow one another; .bss takes no room in the file. The heap
   lies between the end of .bss and the stack, which DOS starts near the top of the segment. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.entry))
        *(.text .text.*)
    }
    .rodata : {
        *(.rodata .rodata.*)
    }
    .init_array : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
    }
    .data : {
        *(.data .data.*)
    }
    .bss (NOLOAD) : ALIGN(4) {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(4);
        __bss_end = .;
    }
    /DISCARD/ : {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.gnu.hash) *(.dynsym)
        *(.dynstr) *(.interp) *(.dynamic)
    }
}

/* What a run needs beyond its image and .bss, in bytes: the heap the programs' longest command
   lines and the stack their deepest calls took in the DOS tests (tests/dos/test_memory.py paints
   the block a program is given and reads back what it changed, and fails when a run takes more
   than this), with room for the interrupt handlers that run on the program's stack. The startup
   refuses a memory block that cannot hold image, .bss, heap and stack. */
__heap_need = 0x1800;
__stack_need = 0x800;
ASSERT(__bss_end + __heap_need + __stack_need <= 0xFFFE, "the program does not fit a .COM segment")
