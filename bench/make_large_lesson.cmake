# Writes a lesson at the limits of the lesson format into OUT: 50 plan points,
# 99 tasks with long conditions and solutions, 200 terms and 99 pictures
# (the project lesson's pictures, PICTURES, used in turn). The start-up
# benchmark builds it with the packer and measures it beside the project's
# lesson. Run as: cmake -DOUT=dir -DPICTURES=dir -P make_large_lesson.cmake
if(NOT OUT OR NOT PICTURES)
    message(FATAL_ERROR "make_large_lesson.cmake needs OUT and PICTURES")
endif()
file(MAKE_DIRECTORY "${OUT}/pictures")

# Text lines of about 150 characters drawn from a small vocabulary by a fixed
# pseudo-random sequence, so that the texts do not shrink to nothing when the
# program's resources are compressed, and every build writes the same lesson.
set(words ток напрежение съпротивление проводник верига амперметър волтметър резистор реостат ключ
    източник консуматор заряд електрон ампер волт ом кулон мощност закон сила температура дължина
    сечение материал мед алуминий никелин последователно успоредно измерва свързва увеличава намалява
    пропорционално обратно опит графика таблица стойност задача решение)
list(LENGTH words word_count)
set(seed 12345)
# Sets LINE in the caller to the next line of text.
macro(next_line)
    set(LINE "")
    foreach(w RANGE 1 18)
        math(EXPR seed "(${seed} * 1103515245 + 12345) % 2147483648")
        math(EXPR i "(${seed} / 65536) % ${word_count}")
        list(GET words ${i} word)
        string(APPEND LINE "${word} ")
    endforeach()
    string(APPEND LINE "${seed}.")
endmacro()

# Design values.
set(design "base_name = GOLYAM\nscrambled = yes\nversion = 150\ndate = 20261213\ntopic_image = 1\n\n[points]\n")
foreach(k RANGE 1 50)
    math(EXPR image "(${k} - 1) % 99 + 1")
    string(APPEND design "${k} 120 ${image}\n")
endforeach()
string(APPEND design "\n[tasks]\n")
foreach(k RANGE 1 99)
    math(EXPR level "${k} % 3")
    math(EXPR image "(${k} * 7) % 99 + 1")
    string(APPEND design "${k} ${level} 240 120 ${image} ${image} изчислителна\n")
endforeach()
string(APPEND design "\n[terms]\n")
foreach(k RANGE 1 200)
    math(EXPR image "${k} % 100")
    string(APPEND design "${k} ${image}\n")
endforeach()
file(WRITE "${OUT}/design.txt" "${design}")

# The plan and the points' texts (about 2500 characters each).
set(plan "Електричен ток. Закон на Ом (голям урок)\n")
set(points "")
foreach(k RANGE 1 50)
    set(number "00${k}")
    string(SUBSTRING "${number}" 0 3 number)
    if(k GREATER_EQUAL 10)
        set(number "0${k}")
    endif()
    string(APPEND plan "${number} ${k}. Точка ${k} от плана на урока\n")
    string(APPEND points "@point ${k}\n")
    foreach(r RANGE 1 10)
        next_line()
        string(APPEND points "${LINE}\n")
    endforeach()
endforeach()
file(WRITE "${OUT}/plan.txt" "${plan}")
file(WRITE "${OUT}/points.txt" "${points}")

set(material "")
foreach(k RANGE 1 9)
    string(APPEND material "@section ${k}\n")
    foreach(r RANGE 1 20)
        next_line()
        string(APPEND material "${LINE}\n")
    endforeach()
endforeach()
file(WRITE "${OUT}/material.txt" "${material}")
next_line()
file(WRITE "${OUT}/authors.txt" "@sponsor\n${LINE}\n@author\n${LINE}\n@program\n${LINE}\n")

# 200 terms, each with a definition of about 750 characters.
set(dictionary "")
foreach(k RANGE 1 200)
    string(APPEND dictionary "@term термин ${k}\n")
    foreach(r RANGE 1 5)
        next_line()
        string(APPEND dictionary "${LINE}\n")
    endforeach()
endforeach()
file(WRITE "${OUT}/dictionary.txt" "${dictionary}")

# 99 tasks: a 10-line condition and a 22-line solution each, which fills
# tasks.txt close to the 1 MiB a text file may hold.
set(tasks "")
foreach(k RANGE 1 99)
    string(APPEND tasks "@task ${k}\n@hint\nСпомнете си закона на Ом за задача ${k}.\n@condition\n")
    foreach(r RANGE 1 10)
        next_line()
        string(APPEND tasks "${LINE}\n")
    endforeach()
    string(APPEND tasks "@solution\n")
    foreach(r RANGE 1 22)
        next_line()
        string(APPEND tasks "${LINE}\n")
    endforeach()
endforeach()
file(WRITE "${OUT}/tasks.txt" "${tasks}")

# 99 pictures: the project lesson's own, in turn, and its sponsor's picture.
file(GLOB sources "${PICTURES}/[0-9][0-9].svg" "${PICTURES}/[0-9][0-9].png")
list(SORT sources)
list(LENGTH sources count)
foreach(k RANGE 1 99)
    math(EXPR i "(${k} - 1) % ${count}")
    list(GET sources ${i} source)
    get_filename_component(extension "${source}" LAST_EXT)
    set(name "0${k}")
    if(k GREATER_EQUAL 10)
        set(name "${k}")
    endif()
    file(COPY_FILE "${source}" "${OUT}/pictures/${name}${extension}" ONLY_IF_DIFFERENT)
endforeach()
foreach(extension svg png)
    if(EXISTS "${PICTURES}/sponsor.${extension}")
        file(COPY_FILE "${PICTURES}/sponsor.${extension}" "${OUT}/pictures/sponsor.${extension}" ONLY_IF_DIFFERENT)
    endif()
endforeach()
